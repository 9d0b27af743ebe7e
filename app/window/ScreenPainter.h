#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

typedef struct _TTF_Font TTF_Font;

// Flat 2D drawing in screen pixels (origin bottom left): filled rectangles
// and text labels rendered with SDL_ttf and cached as textures. The interface
// and the ad overlay both draw through it.
class ScreenPainter {
  public:
    explicit ScreenPainter(const std::string& fontPath);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Brackets the drawing of one layer.
    void Begin(int width, int height);
    void End();

    void Fill(float x, float y, float w, float h, const engine::Color& color);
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
    void Quad(float x, float y, float w, float h, const engine::Color& color, unsigned texture);
    Label* LabelFor(const std::string& text, int pixelSize);
    TTF_Font* Font(int pixelSize);
    void Evict();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1, uColor_ = -1;
    int frame_ = 0;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Label> labels_;
};
