#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/fx/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlTexture.h"
#include "engine/render/QuadBatch.h"

namespace engine {

class Renderer;

// Flat 2D drawing in screen pixels (origin bottom left): filled and rounded
// rectangles, pictures and text labels, and meshes lit inside a rectangle. The
// interface and the ad overlay both draw through it.
class ScreenPainter {
  public:
    // RGBA pixels of a square picture of the given side, first row at the top; empty for a name it
    // does not draw. The picture named "round", a soft disc, rounds the corners of panels.
    using IconSource = std::function<std::vector<uint8_t>(const std::string& name, int size)>;

    // Meshes on the interface are drawn by `meshes` (none: they are left out).
    ScreenPainter(const std::string& fontPath, IconSource icons, FontAtlas::Limits labels,
                  Renderer* meshes = nullptr);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Brackets the drawing of a frame's interface; nested pairs join the outer one, which draws
    // everything at its End.
    void Begin(int width, int height);
    void End();

    void Fill(float x, float y, float w, float h, const Color& color);
    // A rectangle with rounded corners.
    void Panel(float x, float y, float w, float h, float radius, const Color& color);
    // One of the pictures, square and centred in the box; false for an unknown name.
    bool Icon(const std::string& name, float x, float y, float w, float h, const Color& color);
    // Size in pixels of a label, zero when it cannot be rendered.
    Vector2 TextSize(const std::string& text, int pixelSize,
                     FontAtlas::LineAlign align = FontAtlas::LineAlign::Left);
    // Draws a label stretched over the rectangle, rendered at (about) that pixel size.
    void DrawText(const std::string& text, int pixelSize, float x, float y, float w, float h,
                  const Color& color, FontAtlas::LineAlign align = FontAtlas::LineAlign::Left);
    void DrawTextCentred(const std::string& text, int pixelSize, float centreX, float centreY,
                         const Color& color);
    const FontAtlas& Labels() const { return fonts_; }
    // The size, in pixels, a picture or label wanted at `wanted` pixels is rendered at: the smallest
    // of the cap's quarter-octave steps (down to 8) that is at least as large, or the cap. A picture
    // that grows or shrinks is rendered afresh a few times, not at every size it passes, and shrunk by
    // a fifth at most, so it stays crisp.
    static int RenderedSize(float wanted, int cap);

    // A mesh inside the rectangle, over everything painted before it and under what comes after
    // (see Renderer::DrawMeshInRect).
    void DrawMesh(const MeshPtr& mesh, const Matrix4x4& modelToEye, const Matrix4x4& projection, float x,
                  float y, float w, float h, const Color& tint);

  private:
    void Quad(float x, float y, float w, float h, const Color& color, unsigned texture);
    void QuadUv(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                const Color& color, unsigned texture);
    // The picture rendered for a side of about `side` pixels (null name when there is none).
    const GlTexture& IconTexture(const std::string& name, float side);

    QuadBatch batch_;
    FontAtlas fonts_;
    IconSource iconSource_;
    Renderer* meshes_ = nullptr;
    int depth_ = 0;
    std::map<std::pair<std::string, int>, GlTexture> icons_;
};

}  // namespace engine
