#pragma once

#include "park/sim/BoosterBase.h"

namespace General::RoundBooster {

// Runs the whole park at twice the speed while it lasts.
class SpeedBooster : public BoosterBase {
  public:
    static constexpr float kTimeScale = 2.0f;

    void StartEffect() override;
    void StopEffect() override;
    void OnDisable() override;
};

}  // namespace General::RoundBooster
