#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/fx/ParticleSystem.h"
#include "services/IPoolable.h"

// A pooled race effect: the particle systems of its object and children,
// played when taken from the pool and silenced when given back.
class ParticleEffect : public engine::Component, public ObjectPool::IPoolable {
  public:
    std::vector<engine::ParticleSystem*> ParticleSystems;
    bool Active = false;
    uint32_t Key = 0;

    void OnPopulated() override;
    void OnInstantiated() override;
    void OnDestroyed() override;

    // True while any of its particle systems plays.
    bool IsPlaying() const;

  private:
    static constexpr engine::ContextValue<uint32_t, struct ParticleEffectNextKey> nextKey{};
};
