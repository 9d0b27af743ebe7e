/*
 * Computes where an element lies from its anchors, pivot, offsets and parents. Resolve recurses up
 * to the canvas and returns a frame: a rectangle relative to the pivot, plus the pivot's position
 * and the accumulated scale in canvas units. The public rectangles are derived from that frame on
 * every call, with nothing cached. Only position and scale enter into it, not rotation.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// With an anchored position of 0, a size of 100 and a pivot of 0.5, the offsets are -50 here and
// +50 in offsetMax.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2(1.0f, 1.0f) - pivot);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The size must be set first, because the anchored position is derived from it.
    sizeDelta = max - min;
    anchoredPosition = min + Vector2::Scale(sizeDelta, pivot);
}

void RectTransform::Stretch(float margin) {
    anchorMin = Vector2(0.0f, 0.0f);
    anchorMax = Vector2(1.0f, 1.0f);
    // A margin of 10 gives a sizeDelta of -20, so in a parent 200 wide the element is 180 wide.
    SetOffsets(Vector2(margin, margin), Vector2(-margin, -margin));
}

RectTransform* RectTransform::ParentRect() const {
    // A canvas object has no parent rectangle even when nested, which ends the recursion in
    // Resolve there.
    if (gameObject()->GetComponent<Canvas>()) return nullptr;
    Transform* parent = gameObject()->transform().parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return Canvas::Of(gameObject());
}

RectTransform::Frame RectTransform::Resolve() const {
    Frame parent;
    if (RectTransform* p = ParentRect()) {
        parent = p->Resolve();
    } else {
        // The canvas (or, outside any canvas, nothing) spans the parent space.
        const Canvas* c = canvas();
        const Vector2 size = c ? c->Size() : Vector2::zero;
        parent.local = Rect(0.0f, 0.0f, size.x, size.y);
        if (gameObject()->GetComponent<Canvas>()) {
            // The canvas object itself: fills the canvas, whatever its own values.
            Frame self;
            // Placing the origin at the pivot cancels the negative corner, so the canvas rectangle
            // starts at 0, 0 in canvas units.
            self.local = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
            self.origin = Vector2::Scale(pivot, size);
            return self;
        }
    }
    const Vector2 parentSize = parent.local.size();
    const Vector2 boxMin = parent.local.min() + Vector2::Scale(anchorMin, parentSize);
    const Vector2 boxMax = parent.local.min() + Vector2::Scale(anchorMax, parentSize);
    // The anchors set a share of the parent and sizeDelta is added to it; when both anchors
    // coincide, sizeDelta is the whole size.
    const Vector2 size = (boxMax - boxMin) + sizeDelta;
    const Vector3& moved = gameObject()->transform().localPosition;
    const Vector2 pivotInParent =
        boxMin + Vector2::Scale(boxMax - boxMin, pivot) + anchoredPosition + Vector2(moved.x, moved.y);
    const Vector3& scale = gameObject()->transform().localScale;
    Frame self;
    // The offset is scaled by the parents only; the element's own scale acts around its pivot, so
    // it does not move the origin.
    self.origin = parent.origin + Vector2::Scale(parent.scale, pivotInParent);
    self.scale = Vector2::Scale(parent.scale, Vector2(scale.x, scale.y));
    self.local = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return self;
}

Rect RectTransform::LocalRect() const {
    return Resolve().local;
}

Rect RectTransform::CanvasRect() const {
    const Frame f = Resolve();
    const Vector2 a = f.origin + Vector2::Scale(f.scale, f.local.min());
    const Vector2 b = f.origin + Vector2::Scale(f.scale, f.local.max());
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    return Rect::FromMinMax(Vector2::Min(a, b), Vector2::Max(a, b));
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    const Canvas* c = canvas();
    const float k = c ? c->ScaleFactor() : 1.0f;
    return Rect(r.x * k, r.y * k, r.width * k, r.height * k);
}

}  // namespace engine
