#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The layout of an interface element inside its parent's rectangle: anchors
// (fractions of the parent), a pivot (fraction of its own size), the pivot's
// offset from the anchors and the size beyond the anchors' span, all in
// canvas units. The object's transform adds on top: its local position moves
// the element (what animations change) and its local scale scales it about
// the pivot, children included.
class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Edges relative to the anchor corners (lower-left and upper-right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    // Anchored to the parent's edges with the given margins.
    void Stretch(float margin = 0.0f);

    // In its own units, the pivot at the origin.
    Rect LocalRect() const;
    // In canvas units, the canvas's lower-left corner at the origin.
    Rect CanvasRect() const;
    // In screen pixels (screen-space canvases), origin at the lower left.
    Rect ScreenRect() const;
    Canvas* canvas() const;

  private:
    struct Frame {
        Vector2 origin;  // where the pivot lands in canvas units
        Vector2 scale{1.0f, 1.0f};
        Rect local;  // own rectangle around the pivot, unscaled
    };
    Frame Resolve() const;
    RectTransform* ParentRect() const;
};

}  // namespace engine
