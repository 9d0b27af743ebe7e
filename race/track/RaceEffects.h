#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/ProvidedInterface.h"

namespace engine {
class Transform;
}

// The particle bursts the racers' physics asks for: a hit where two racers
// meet, a splash and a ripple where one lands in the finish pool. The race's
// effects controller (EffectController, above) plays them.
class RaceEffects : public ProvidedInterface<RaceEffects> {
  public:
    virtual void InstantiateHitParticles(const engine::Vector3& position,
                                         const engine::Quaternion& rotation) = 0;
    virtual void InstantiateSplashParticles(const engine::Vector3& position,
                                            const engine::Quaternion& rotation,
                                            engine::Transform* parent) = 0;
    virtual void InstantiateRippleParticles(const engine::Vector3& position,
                                            const engine::Quaternion& rotation,
                                            engine::Transform* parent) = 0;

  protected:
    ~RaceEffects() = default;
};
