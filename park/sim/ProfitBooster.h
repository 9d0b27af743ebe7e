#pragma once

#include "park/sim/BoosterBase.h"

// Doubles every ticket while it runs; a second one adds its time instead of doubling again.
class ProfitBooster : public BoosterBase {
  public:
    void StartEffect() override;
    void StopEffect() override;
    void OnDisable() override;
};
