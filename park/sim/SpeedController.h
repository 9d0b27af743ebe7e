#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

// The tap-to-speed-up button: three seconds of game time at a higher time scale.
class SpeedController : public engine::Component {
  public:
    static constexpr float kBoostSeconds = 3.0f;
    static constexpr float kBoosterTimeScale = 3.5f;
    static constexpr float kSlowLevelTimeScale = 1.75f;
    static constexpr float kFastLevelTimeScale = 1.4f;
    // From this speed level on the tap boost is gentler.
    static constexpr int kFastSpeedLevel = 20;

    engine::Button* boostBtn = nullptr;
    engine::AudioClipPtr tapToSpeedUpSfx;
    bool boosted = false;
    float boostTimer = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Boost();

  private:
    int clickToken_ = 0;
};
