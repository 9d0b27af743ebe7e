#pragma once

#include "app/window/ScreenPainter.h"

namespace engine {
class GameObject;
class Canvas;
class Graphic;
}  // namespace engine

// Draws the interface: world-space canvases first (far before near), as
// labels facing the screen at their projected place and size, then the
// screen-space canvases in sorting order; graphics in hierarchy order (later
// siblings over earlier ones), images as tinted panels and text labels.
class UiPainter {
  public:
    explicit UiPainter(ScreenPainter& painter);
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Paint(int width, int height);

  private:
    // Where a canvas lands on the screen: pixels = origin + canvas units x scale.
    struct Placement {
        float x = 0.0f, y = 0.0f, scale = 1.0f;
    };
    bool PlaceWorldCanvas(const engine::Canvas& canvas, Placement& placement, float& depth) const;
    void PaintObject(const engine::GameObject* object, const Placement& placement);
    void PaintGraphic(const engine::Graphic& graphic, const Placement& placement);
    ScreenPainter& painter_;
    int width_ = 0, height_ = 0;
};
