#pragma once

#include "park/sim/BoosterBase.h"

// Brings a bus of visitors once; another taken while it counts down brings none.
class CustomersBusBooster : public BoosterBase {
  public:
    void StartEffect() override;
    void StopEffect() override;
};
