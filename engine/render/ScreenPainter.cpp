/*
 * Turns rectangles, rounded panels, pictures and labels into textured quads, which pass through
 * QuadUv into one batch that the outermost End flushes. Quads and meshes painted outside a Begin
 * and End pair are dropped. Pictures come from the icon callback on first use and stay cached as
 * textures, by name and size, until the painter is destroyed. A mesh flushes the batch early, so
 * the painting order holds.
 */
#include "engine/render/ScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

ScreenPainter::ScreenPainter(const std::string& fontPath, IconSource icons, FontAtlas::Limits labels,
                             Renderer* meshes)
    : fonts_(fontPath, labels), iconSource_(std::move(icons)), meshes_(meshes) {}

ScreenPainter::~ScreenPainter() {
    for (auto& [key, texture] : icons_)
        DeleteGlTexture(texture.name);
}

void ScreenPainter::Begin(int width, int height) {
    // Only the outermost Begin sets the frame's size; a nested one just raises the depth.
    if (depth_++ > 0) return;
    batch_.Begin(width, height);
}

void ScreenPainter::End() {
    // An End without a Begin is ignored, so the depth never goes negative.
    if (depth_ == 0 || --depth_ > 0) return;
    batch_.Flush();
    // The label frame ends after the flush, since the batched quads name label textures.
    fonts_.EndFrame();
}

void ScreenPainter::Quad(float x, float y, float w, float h, const Color& color, unsigned texture) {
    QuadUv(x, y, w, h, 0.0f, 0.0f, 1.0f, 1.0f, color, texture);
}

void ScreenPainter::QuadUv(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                           const Color& color, unsigned texture) {
    if (depth_ > 0) batch_.Quad(x, y, w, h, u0, v0, u1, v1, color, texture);
}

void ScreenPainter::Panel(float x, float y, float w, float h, float radius, const Color& color) {
    // Corners cannot overlap: a 100 by 20 panel with radius 16 gets 10, and asks for a disc 20
    // pixels wide. Below one pixel the panel is a plain rectangle.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    const GlTexture& round = r >= 1.0f ? IconTexture("round", 2.0f * r) : GlTexture{};
    if (!round.name) {
        Fill(x, y, w, h, color);
        return;
    }
    // Nine pieces: the disc's quarters make the corners, its middle stretches over the rest. The centre,
    // the disc's solid middle and most of a panel, is plain colour, which costs a software renderer far
    // less than a texture.
    const float xs[4] = {x, x + r, x + w - r, x + w}, ys[4] = {y, y + r, y + h - r, y + h};
    // The two middle values are equal, so edge pieces stretch a single line of the disc. The v
    // values fall as y grows, because a picture's first row is its top: each piece passes its top
    // edge's v first.
    const float us[4] = {0.0f, 0.5f * round.u1, 0.5f * round.u1, round.u1},
                vs[4] = {round.v1, 0.5f * round.v1, 0.5f * round.v1, 0.0f};
    Fill(xs[1], ys[1], xs[2] - xs[1], ys[2] - ys[1], color);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                QuadUv(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], us[i], vs[j + 1], us[i + 1], vs[j],
                       color, round.name);
}

bool ScreenPainter::Icon(const std::string& name, float x, float y, float w, float h, const Color& color) {
    // Square pictures keep their shape inside whatever box they are given.
    const float side = std::min(w, h);
    // A box of 40 by 20 gets a 20 by 20 picture, moved 10 pixels in from the left.
    const GlTexture& icon = IconTexture(name, side);
    if (!icon.name) return false;
    QuadUv(x + (w - side) * 0.5f, y + (h - side) * 0.5f, side, side, 0.0f, 0.0f, icon.u1, icon.v1, color,
           icon.name);
    return true;
}

int ScreenPainter::RenderedSize(float wanted, int cap) {
    int size = cap;
    // With a cap of 128 the steps are 128, 108, 91, 76, 64 and so on: 70 wanted gives 76, as 64 is
    // too small. The loop ends at the latest when a step falls below 8, and a cap under 8 is
    // returned as it is.
    for (int step = 1;; ++step) {
        const int smaller = static_cast<int>(std::lround(static_cast<float>(cap) * std::exp2(-0.25f * step)));
        if (smaller < 8 || static_cast<float>(smaller) < wanted) return size;
        size = smaller;
    }
}

const GlTexture& ScreenPainter::IconTexture(const std::string& name, float side) {
    // Pictures are drawn by code, a few milliseconds each at the largest size: never larger than this.
    constexpr int kMaxSize = 128;
    const int size = RenderedSize(side, kMaxSize);
    const auto key = std::make_pair(name, size);
    if (auto it = icons_.find(key); it != icons_.end()) return it->second;
    const std::vector<uint8_t> pixels = iconSource_ ? iconSource_(name, size) : std::vector<uint8_t>();
    // An empty result is cached too, so an unknown name asks the source once per size. Adding to a
    // std::map moves no entries, so references returned earlier stay valid.
    return icons_[key] = pixels.empty() ? GlTexture{} : UploadGlTexture(pixels.data(), size, size);
}

void ScreenPainter::Fill(float x, float y, float w, float h, const Color& color) {
    Quad(x, y, w, h, color, batch_.White());
}

void ScreenPainter::DrawMesh(const MeshPtr& mesh, const Matrix4x4& modelToEye, const Matrix4x4& projection,
                             float x, float y, float w, float h, const Color& tint) {
    if (depth_ == 0 || !meshes_) return;
    // What was painted so far goes down first, so the mesh lands over it.
    batch_.Flush();
    meshes_->DrawMeshInRect(mesh, modelToEye, projection, tint, x, y, w, h);
}

Vector2 ScreenPainter::TextSize(const std::string& text, int pixelSize, FontAtlas::LineAlign align) {
    const FontAtlas::Label* label = fonts_.LabelFor(text, pixelSize, align);
    if (!label) return Vector2(0.0f, 0.0f);
    // A label past the size cap is the capped one stretched.
    const float stretch = static_cast<float>(pixelSize) / static_cast<float>(fonts_.RenderedSize(pixelSize));
    // A label wanted at 96 pixels but rendered at 64 measures 1.5 times its texture's size.
    return Vector2(static_cast<float>(label->width) * stretch, static_cast<float>(label->height) * stretch);
}

void ScreenPainter::DrawText(const std::string& text, int pixelSize, float x, float y, float w, float h,
                             const Color& color, FontAtlas::LineAlign align) {
    if (const FontAtlas::Label* label = fonts_.LabelFor(text, pixelSize, align))
        QuadUv(x, y, w, h, 0.0f, 0.0f, label->u1, label->v1, color, label->texture);
}

void ScreenPainter::DrawTextCentred(const std::string& text, int pixelSize, float centreX, float centreY,
                                    const Color& color) {
    // A label that cannot be rendered measures zero here and draws nothing below.
    const Vector2 size = TextSize(text, pixelSize);
    DrawText(text, pixelSize, centreX - size.x * 0.5f, centreY - size.y * 0.5f, size.x, size.y, color);
}

}  // namespace engine
