#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/SingletonBehaviour.h"

class UIParticleSystem;

// Prepares the pools of the interface particle systems it lists when a race
// is set up.
class UIParticleController : public ControllerBehaviour<UIParticleController> {
  public:
    std::vector<engine::Ref<UIParticleSystem>> uiParticleSystems;

    void Initialize() override;
    void Enable() override { throw NotImplementedError("UIParticleController.Enable is not supported"); }
    void Disable() override { throw NotImplementedError("UIParticleController.Disable is not supported"); }
};
