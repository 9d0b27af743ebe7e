#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// Text labels rendered with SDL_ttf from one font file, as textures: white
// letters on a soft dark rim, so a tint colours them. A label is
// rendered once and kept while it is drawn; those not drawn for a while are
// dropped, and the least recently drawn go first when the cache would
// outgrow its budget. No label is rendered larger than a cap: a bigger one is
// the capped texture stretched.
class FontAtlas {
  public:
    struct Limits {
        int maxPixelSize = 160;
        size_t byteBudget = size_t{32} << 20;
    };
    // Where the lines of a label with line breaks start, as its box sets it out.
    enum class LineAlign { Left, Centre, Right };
    struct Label {
        unsigned texture = 0;
        int width = 0, height = 0;   // at the size it was rendered in
        float u1 = 1.0f, v1 = 1.0f;  // where it ends in its texture
        int lastUsed = 0;
        size_t bytes = 0;
    };

    // Throws std::runtime_error when the font library cannot start.
    FontAtlas(const std::string& fontPath, Limits limits);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The label's texture, null for an empty text or one that cannot be rendered. Throws
    // std::runtime_error when the font file cannot be opened.
    // The label is rendered at RenderedSize(pixelSize).
    const Label* LabelFor(const std::string& text, int pixelSize, LineAlign align = LineAlign::Left);
    int RenderedSize(int pixelSize) const {
        return pixelSize < limits_.maxPixelSize ? pixelSize : limits_.maxPixelSize;
    }
    // Called once a frame, after the frame's labels were drawn.
    void EndFrame();
    // What the kept labels' textures take.
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return labels_.size(); }

    // The label's pixels (ABGR8888), which the caller frees; null when they cannot be rendered.
    SDL_Surface* RenderOutlined(const std::string& text, int pixelSize, LineAlign align);

  private:
    TTF_Font* Font(int pixelSize, int outline);
    void Evict();
    // Drops labels not drawn in this frame, least recently drawn first, until `incoming` more bytes fit.
    void MakeRoom(size_t incoming);

    std::string fontPath_;
    Limits limits_;
    size_t bytes_ = 0;
    int frame_ = 0;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, LineAlign>, Label> labels_;
};

}  // namespace engine
