#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/SingletonBehaviour.h"
#include "race/track/RaceEffects.h"
#include "services/Pool.h"

class ParticleEffect;
class RippleParticleEffect;

// The race's short-lived particle effects: hits where racers collide, and a
// splash and a ripple where a racer lands in the finish pool. Each comes from
// a pool and goes back to it as soon as all its particle systems have stopped.
class EffectController : public ControllerBehaviour<EffectController>, public RaceEffects {
  public:
    using ControllerBehaviour<EffectController>::Instance;

    static constexpr int pooledCopies = 10;

    // Editor values: the effect templates.
    ParticleEffect* hitParticleEffect = nullptr;
    ParticleEffect* splashParticleEffect = nullptr;
    RippleParticleEffect* rippleParticleEffect = nullptr;

    void Awake() override;
    void Update() override;

    // The race flow never calls these: an effects controller has no race states.
    void Initialize() override {
        throw NotImplementedError("EffectController.Initialize is not implemented");
    }
    void Enable() override { throw NotImplementedError("EffectController.Enable is not implemented"); }
    void Disable() override { throw NotImplementedError("EffectController.Disable is not implemented"); }

    void InstantiateHitParticles(const engine::Vector3& position,
                                 const engine::Quaternion& rotation) override;
    void InstantiateSplashParticles(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Transform* parent) override;
    void InstantiateRippleParticles(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Transform* parent) override;

    int LiveEffectCount() const { return static_cast<int>(instantiatedParticleEffects.size()); }
    const ObjectPool::Pool& EffectPool() const { return *pool; }

  private:
    void Record(ParticleEffect* effect);

    std::unique_ptr<ObjectPool::Pool> pool;
    std::map<uint32_t, engine::Ref<ParticleEffect>> instantiatedParticleEffects;
    // Nodes of effects handed back, reused for the next record: a race of bumps makes no allocation.
    std::vector<std::map<uint32_t, engine::Ref<ParticleEffect>>::node_type> spareNodes;
    std::vector<uint32_t> removableObjects;
};
