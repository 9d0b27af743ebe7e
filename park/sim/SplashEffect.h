#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

// The splash where a rider lands: its particle systems, found once, restart together.
class SplashEffect : public engine::Component {
  public:
    void Awake() override;
    void Restart();

  private:
    std::vector<engine::ParticleSystem*> systems_;
};
