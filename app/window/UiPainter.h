#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

// Draws the interface: every active canvas in sorting order, its graphics in
// hierarchy order (later siblings over earlier ones), images as tinted
// panels and text through SDL_ttf with the DejaVu font.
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
    void PaintObject(const engine::GameObject* object);
    void PaintGraphic(const engine::Graphic& graphic);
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
