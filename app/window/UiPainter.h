#pragma once

#include <string>
#include <vector>

#include "engine/render/ScreenPainter.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class Canvas;
class Graphic;
}  // namespace engine

// Draws the interface: world-space canvases first (far before near), as
// labels facing the screen at their projected place and size, then the
// screen-space canvases in sorting order; graphics in hierarchy order (later
// siblings over earlier ones), images as tinted panels, meshes lit in their
// boxes and text labels.
class UiPainter {
  public:
    explicit UiPainter(engine::ScreenPainter& painter);
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Paint(int width, int height);

    // Where the last frame put each graphic of the screen canvases, in screen pixels: what a layout
    // check reads. A box's parent is the nearest drawn graphic above it; its layer, the screen or
    // popup it belongs to.
    struct LayoutBox {
        int parent = -1, layer = 0;
        std::string kind;  // image, icon, backdrop, mesh, text
        bool opaque = false, button = false;
        engine::Rect box, drawn;  // its rectangle; for a label, where the letters went
        std::string name, text;
    };
    const std::vector<LayoutBox>& Layout() const { return layout_; }
    // One line per box.
    std::string LayoutText() const;

  private:
    // Where a canvas lands on the screen: pixels = origin + canvas units x scale.
    struct Placement {
        float x = 0.0f, y = 0.0f, scale = 1.0f;
    };
    bool PlaceWorldCanvas(const engine::Canvas& canvas, Placement& placement, float& depth) const;
    void PaintCanvas(const engine::Canvas& canvas);
    void PaintObject(const engine::GameObject* object, const Placement& placement, int parent, int layer,
                     bool effect = false);
    bool PaintGraphic(const engine::Graphic& graphic, const Placement& placement, LayoutBox& box);
    engine::ScreenPainter& painter_;
    int width_ = 0, height_ = 0;
    int nextLayer_ = 0;
    std::vector<LayoutBox> layout_;
    std::vector<int> sharedLayers_;  // a canvas's elements outside its screens
};
