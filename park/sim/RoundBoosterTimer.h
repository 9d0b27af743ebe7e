#pragma once

#include "engine/core/Component.h"

class RoundBoosterManager;

// Decides when the next round-booster offer comes, in unscaled time. An
// offer that cannot be made (no video, player below level 4) stops the timer
// until an offer ends or the park scene loads again.
class RoundBoosterTimer : public engine::Component {
  public:
    static constexpr int kOfferLevel = 4;

    float frequency = 40.0f;
    float currTimer = 0.0f;
    bool isTimerActivated = false;
    RoundBoosterManager* manager = nullptr;

    void Start() override { StartTimer(); }
    void Update() override;

    void SetFrequency(int seconds) { frequency = static_cast<float>(seconds); }
    void StartTimer();
    void ShowBooster();
};
