#include "engine/ui/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ShrinkToFit::Fit() {
    auto* rect = GetComponent<RectTransform>();
    Transform* parentTransform = transform().parent();
    auto* parent = parentTransform ? parentTransform->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect || !parent) return;
    transform().localScale = Vector3::one;
    const Rect own = rect->CanvasRect(), room = parent->CanvasRect();
    const float floor = std::max(room.y, above ? above->CanvasRect().max().y : room.y) + margin;
    const Vector2 at = own.min() + Vector2::Scale(rect->pivot, own.size());
    // Each edge moves towards the pivot in proportion to its distance from it.
    float scale = 1.0f;
    const auto limit = [&scale](float space, float extent) {
        if (extent > 0.0f) scale = std::min(scale, std::max(0.0f, space) / extent);
    };
    limit(at.x - room.x - margin, at.x - own.x);
    limit(room.x + room.width - margin - at.x, own.x + own.width - at.x);
    limit(at.y - floor, at.y - own.y);
    limit(room.y + room.height - margin - at.y, own.y + own.height - at.y);
    // A pivot outside the room would leave nothing to see; a tenth still shows what it is.
    scale = std::max(scale, 0.1f);
    if (scale < 1.0f) transform().localScale = Vector3(scale, scale, 1.0f);
}

}  // namespace engine
