#pragma once

#include "engine/core/Component.h"

// Base of the park's round boosters; the effects come with the park.
class BoosterBase : public engine::Component {
  public:
    float Duration = 30.0f;
    virtual void StartEffect() {}
    virtual void StopEffect() {}
};

class ProfitBooster : public BoosterBase {};

namespace General::RoundBooster {
class SpeedBooster : public BoosterBase {};
}  // namespace General::RoundBooster
