#pragma once

#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"

namespace engine {
class DataReader;
class GameObject;
}  // namespace engine
class Movement;
class ParticleEffect;
class RippleParticleEffect;

// The race's particle objects, built from the effect descriptions in data/Effects.json.
class EffectPrefabs {
  public:
    static const engine::DataReader& Data();

    // The pooled effect templates (inactive, copyable).
    static ParticleEffect* HitTemplate(engine::GameObject* parent);
    static ParticleEffect* SplashTemplate(engine::GameObject* parent);
    static RippleParticleEffect* RippleTemplate(engine::GameObject* parent);

    // One object per entry of a description's "systems", under parent.
    static std::vector<engine::ParticleSystem*> AddSystems(const engine::DataReader& description,
                                                           engine::GameObject* parent);
    // The trail spray and the back-bump burst of a racer.
    static void AddRacerParticles(Movement& movement);
};
