#include "race/screens/CopyTransformValues.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "race/screens/PulsingButtonAnimator.h"

namespace {

// Where the element's pivot lands on the screen, in pixels.
engine::Vector2 PivotOnScreen(const engine::RectTransform& rect) {
    const engine::Rect r = rect.ScreenRect();
    return engine::Vector2(r.x + rect.pivot.x * r.width, r.y + rect.pivot.y * r.height);
}

// How much the element's parents scale it: its rectangle on the canvas over its own, less its own scale.
float ParentScale(const engine::RectTransform& rect) {
    const float own = rect.LocalRect().width * rect.transform().localScale->x;
    return own != 0.0f ? rect.CanvasRect().width / own : 1.0f;
}

}  // namespace

void CopyTransformValues::OnEnable() {
    auto* self = GetComponent<engine::RectTransform>();
    if (!self || !copyTransform) return;
    const engine::Canvas* own = self->canvas();
    const engine::Canvas* other = copyTransform->canvas();
    if (!own || !other || own->ScaleFactor() <= 0.0f) return;
    const float r = other->ScaleFactor() / own->ScaleFactor();
    if (auto* pulse = GetComponent<PulsingButtonAnimator>())
        pulse->SetOverrideSize(r);
    else
        transform().localScale = engine::Vector3(r, r, r);
    const float unitsPerPixel = 1.0f / (own->ScaleFactor() * ParentScale(*self));
    const engine::Vector2 by = (PivotOnScreen(*copyTransform) - PivotOnScreen(*self)) * unitsPerPixel;
    transform().localPosition = transform().localPosition + engine::Vector3(by.x, by.y, 0.0f);
}
