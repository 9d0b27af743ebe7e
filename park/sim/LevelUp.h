#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The level-up reward pop-up, opened from the top bar: the level's reward, or
// three times as much after a video.
class LevelUp : public engine::Component {
  public:
    static constexpr int32_t kTopRewardLevel = 120;
    static constexpr int32_t kInterstitialLevel = 3;
    static constexpr uint64_t kVideoFactor = 3;

    engine::GameObject* lvlUpPanel = nullptr;
    engine::Button* collectBtn = nullptr;
    engine::Button* x3CollectBtn = nullptr;
    engine::GameObject* x3AdBadge = nullptr;
    engine::Text* lvlTxt = nullptr;
    engine::Text* lvlUprewardTxt = nullptr;
    engine::Text* x3RewardTxt = nullptr;  // what the video pays, on its button
    engine::AudioClipPtr openPanelSfx, buttonClickSfx, rewardSfx;
    uint64_t reward = 0;
    int32_t lv = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ShowLevelUp();
    void Collect();
    void Collect3x();
    void RewardTrippled();
    bool IsOpen() const { return open_; }

  private:
    bool Pay(uint64_t amount);

    ButtonBindings buttons_;
    bool open_ = false;
};
