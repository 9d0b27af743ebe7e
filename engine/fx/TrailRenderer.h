#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A ribbon left behind a moving object: a point recorded whenever it has
// moved minVertexDistance while emitting, each dropped once older than
// `time`. The renderer draws it facing the camera up to the object itself,
// narrowing from startWidth at the head to endWidth.
class TrailRenderer : public Component {
  public:
    struct Point {
        Vector3 position;
        double time = 0.0;  // scaled seconds when it was recorded
    };

    // Editor values.
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void OnEnable() override;
    // After the frame's movement, so the head sits where the object ended up.
    void LateUpdate() override;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(index).position; }
    const std::vector<Point>& Points() const { return points_; }
    // Width and colour at a point's age as a fraction of `time` (0 = head).
    float WidthAt(float ageFraction) const;
    Color ColorAt(float ageFraction) const;

  private:
    std::vector<Point> points_;
};

}  // namespace engine
