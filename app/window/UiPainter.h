#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {
class GameObject;
class Canvas;
class Graphic;
}  // namespace engine

// Draws the interface: world-space canvases first (far before near), as
// labels facing the screen at their projected place and size, then the
// screen-space canvases in sorting order; graphics in hierarchy order (later
// siblings over earlier ones), images as tinted panels and text through
// SDL_ttf with the DejaVu font.
class UiPainter {
  public:
    explicit UiPainter(const std::string& fontPath);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Paint(int width, int height);

  private:
    struct TextTexture {
        unsigned texture = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };
    // Where a canvas lands on the screen: pixels = origin + canvas units x scale.
    struct Placement {
        float x = 0.0f, y = 0.0f, scale = 1.0f;
    };
    bool PlaceWorldCanvas(const engine::Canvas& canvas, Placement& placement, float& depth) const;
    void PaintObject(const engine::GameObject* object, const Placement& placement);
    void PaintGraphic(const engine::Graphic& graphic, const Placement& placement);
    void Quad(float x, float y, float w, float h, const float rgba[4], unsigned texture);
    TextTexture* Texture(const std::string& text, int pixelSize);
    TTF_Font* Font(int pixelSize);
    void Evict();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1, uColor_ = -1;
    int width_ = 0, height_ = 0, frame_ = 0;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, TextTexture> texts_;
};
