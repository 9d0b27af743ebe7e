#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

void TrailRenderer::OnEnable() {
    // A pooled or re-shown object would otherwise draw a streak from where it was.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    if (!Application::visualsShown()) {
        // Nothing is ever shown in this run: the base takes the trail off the pass for good.
        Component::LateUpdate();
        return;
    }
    const double now = Time::Elapsed();
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now - p.time > static_cast<double>(time); }),
                  points_.end());
    if (!emitting) return;
    const Vector3 head = transform().position();
    if (points_.empty() ||
        (head - points_.back().position).SqrMagnitude() >= minVertexDistance * minVertexDistance)
        points_.push_back({head, now});
}

float TrailRenderer::WidthAt(float ageFraction) const {
    return Mathf::Lerp(startWidth, endWidth, ageFraction);
}

Color TrailRenderer::ColorAt(float ageFraction) const {
    return Color::Lerp(startColor, endColor, ageFraction);
}

}  // namespace engine
