#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Bounds.h"

namespace engine {

// An oriented box in world space: centre and size in its object's local
// frame, turned and scaled by the object's transform.
class BoxCollider : public Component {
  public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    bool isTrigger = false;

    ~BoxCollider() override;
    void Awake() override;
    void OnDestroy() override;

    // The world-space axis-aligned box around it.
    Bounds bounds() const;
    bool Overlaps(const BoxCollider& other) const;
};

}  // namespace engine
