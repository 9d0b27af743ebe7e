/*
 * Answers a graphic's questions about its surroundings by looking up its rectangle, canvas and
 * groups on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::AlphaAt(gameObject());
}

// Requiring a RectTransform here lets the hit test use rectTransform() without a null check.
bool Graphic::IsRaycastable() const {
    return raycastTarget && isActiveAndEnabled() && rectTransform() &&
           CanvasGroup::BlocksRaycastsAt(gameObject());
}

}  // namespace engine
