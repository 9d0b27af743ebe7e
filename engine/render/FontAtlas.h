#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// Text labels rendered with SDL_ttf from one font file, as textures: white
// letters on a soft dark rim, so a tint colours them. A label is rendered
// once and kept while it is drawn; those not drawn for a while are dropped.
class FontAtlas {
  public:
    struct Label {
        unsigned texture = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };

    // Throws std::runtime_error when the font library cannot start.
    explicit FontAtlas(const std::string& fontPath);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The label's texture, null for an empty text or one that cannot be rendered. Throws
    // std::runtime_error when the font file cannot be opened.
    const Label* LabelFor(const std::string& text, int pixelSize);
    // Called once a frame, after the frame's labels were drawn.
    void EndFrame();

  private:
    TTF_Font* Font(int pixelSize, int outline);
    SDL_Surface* RenderOutlined(const std::string& text, int pixelSize);
    void Evict();

    std::string fontPath_;
    int frame_ = 0;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Label> labels_;
};

}  // namespace engine
