#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The ten-minute profit doubling bought with a video, and the cash
// multiplier every ticket is multiplied by: 1 normally, doubled by each
// profit doubling that runs (the ten minutes and a round booster give 4).
class BoostButtons : public engine::Component {
  public:
    static constexpr float kDoubleSeconds = 600.0f;

    struct CashMultiplierStart {
        static constexpr int64_t kInitial = 1;
    };
    static constexpr engine::ContextValue<int64_t, CashMultiplierStart> cashMultiplier{};
    // Whether the speed round booster runs (time scale 2 instead of 1).
    static constexpr engine::ContextValue<bool, struct BoostButtonsSpeedBooster> speedBoosterActive{};

    engine::Button* doubleProfit10MinsBtn = nullptr;
    engine::GameObject* doubleTimer = nullptr;
    engine::Text* double10MinTxt = nullptr;
    engine::GameObject* adBadge = nullptr;
    engine::AudioClipPtr buttonClickSfx;
    bool boosted10Min = false;
    float double10minTimer = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void DoubleProfit10Mins();
    void DoubleProfit10MinsSuccess();
    void ProfitDoubled();
    void ProfitDoubleStopped();
    // Doubling videos asked for that have not paid yet.
    int PendingVideos() const { return pendingVideos_; }

  private:
    void EndDoubling();

    ButtonBindings buttons_;
    int pendingVideos_ = 0;
};
