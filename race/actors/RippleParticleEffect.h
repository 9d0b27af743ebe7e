#pragma once

#include "engine/core/Ref.h"
#include "race/actors/ParticleEffect.h"

// A ripple on the pool's surface that stays with the racer it came from.
class RippleParticleEffect : public ParticleEffect {
  public:
    static constexpr float heightAboveRacer = 0.6f;

    void SetCharacterTransform(engine::Transform* transform);
    // After the frame's movement, so it sits where the racer ended up.
    void LateUpdate() override;

  private:
    engine::Ref<engine::GameObject> characterTransform;
};
