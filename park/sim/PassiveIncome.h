#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The offline-earnings pop-up: what the park made while the player was away,
// paid once, or three times over after a video.
class PassiveIncome : public engine::Component {
  public:
    static constexpr uint64_t kVideoFactor = 3;

    engine::GameObject* passiveIncomePanel = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* collectBtn = nullptr;
    engine::Button* x3CollectBtn = nullptr;
    engine::GameObject* x3AdBadge = nullptr;
    engine::Text* passiveIncomeTxt = nullptr;
    engine::Text* x3PassiveIncomeTxt = nullptr;
    engine::Text* timePassedTxt = nullptr;
    engine::AudioClipPtr buttonClickSfx, openPanelSfx, rewardSfx;
    // The amount shown, location multiplier applied.
    uint64_t passiveIncome = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ShowPassiveIncome();
    void Collect();
    void CollectX3();
    void RewardTrippled();
    bool IsOpen() const { return open_; }

  private:
    // Closes the offer and pays into the current location; false when there is nothing to pay into.
    bool Pay(uint64_t amount);

    ButtonBindings buttons_;
    bool open_ = false;
};
