#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

// Flat 2D drawing in screen pixels (origin bottom left): filled rectangles
// and text labels rendered with SDL_ttf and cached as textures. The interface
// and the ad overlay both draw through it.
class ScreenPainter {
  public:
    explicit ScreenPainter(const std::string& fontPath);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Brackets the drawing of a frame's interface; nested pairs join the outer one, which draws
    // everything at its End.
    void Begin(int width, int height);
    void End();

    void Fill(float x, float y, float w, float h, const engine::Color& color);
    // A rectangle with rounded corners.
    void Panel(float x, float y, float w, float h, float radius, const engine::Color& color);
    // One of the drawn pictures (IconAtlas), square and centred in the box; false for an unknown name.
    bool Icon(const std::string& name, float x, float y, float w, float h, const engine::Color& color);
    // Size in pixels of a label, zero when it cannot be rendered.
    engine::Vector2 TextSize(const std::string& text, int pixelSize);
    // Draws a label stretched over the rectangle.
    void DrawText(const std::string& text, int pixelSize, float x, float y, float w, float h,
                  const engine::Color& color);
    void DrawTextCentred(const std::string& text, int pixelSize, float centreX, float centreY,
                         const engine::Color& color);

  private:
    struct Label {
        unsigned texture = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };
    struct Batch {
        unsigned texture = 0;
        int first = 0, count = 0;
    };
    static constexpr int kFloatsPerVertex = 8;
    void Quad(float x, float y, float w, float h, const engine::Color& color, unsigned texture);
    void QuadUv(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                const engine::Color& color, unsigned texture);
    unsigned IconTexture(const std::string& name);
    void Flush();
    Label* LabelFor(const std::string& text, int pixelSize);
    TTF_Font* Font(int pixelSize, int outline);
    SDL_Surface* RenderOutlined(const std::string& text, int pixelSize);
    void Evict();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1;
    int frame_ = 0, depth_ = 0, width_ = 0, height_ = 0;
    long capacity_ = 0;
    std::vector<float> vertices_;
    std::vector<Batch> batches_;
    std::string fontPath_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Label> labels_;
    std::map<std::string, unsigned> icons_;
};
