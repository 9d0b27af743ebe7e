#pragma once

#include "engine/core/Component.h"

// Decides when the next round-booster offer comes.
class RoundBoosterTimer : public engine::Component {
  public:
    float frequency = 40.0f;
    void SetFrequency(int seconds) { frequency = static_cast<float>(seconds); }
};
