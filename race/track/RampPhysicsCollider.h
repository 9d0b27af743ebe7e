#pragma once

#include "engine/core/Component.h"
#include "services/IPoolable.h"

// The 2D trigger of a water ramp in the unrolled plane, taken from the pool
// by the race physics at every race start.
class RampPhysicsCollider : public engine::Component, public ObjectPool::IPoolable {
  public:
    void OnInstantiated() override;
    void OnDestroyed() override;
    void OnPopulated() override {}
};
