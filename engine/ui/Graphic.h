#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas inside its object's RectTransform. A raycast
// target catches the pointer over its rectangle.
class Graphic : public Component {
  public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour's alpha times the groups above: what the renderer draws with.
    float EffectiveAlpha() const;
    // Active, a raycast target with a rectangle, and not in a group that lets the pointer through.
    bool IsRaycastable() const;
};

}  // namespace engine
