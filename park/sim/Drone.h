#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The flying bonus: from player level 2, every period (while a video is
// ready) it flies over the park; tapping it offers coins, ten times as many
// after a video.
class Drone : public engine::Component {
  public:
    static constexpr int32_t kFirstLevel = 2;
    static constexpr uint64_t kVideoFactor = 10;

    engine::Button* droneBtn = nullptr;
    engine::RectTransform* droneTransform = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<engine::Vector2> waypoints;  // 0 is where the drone parks
    engine::GameObject* droneRewardPanel = nullptr;
    engine::Button* closeRewardBtn = nullptr;
    engine::Text* rewardTxt = nullptr;
    engine::GameObject* droneReward10xPanel = nullptr;
    engine::Button* close10xRewardBtn = nullptr;
    engine::Button* get10xRewardBtn = nullptr;
    engine::Text* rewardOriginalTxt = nullptr;
    engine::Text* reward10xTxt = nullptr;
    float period = 60.0f;
    // Seconds of each of its three moves: slow enough to catch with a finger.
    float moveSeconds = 1.0f;
    engine::AudioClipPtr openPanelSfx, closePanelSfx;
    bool droneX10Reward = true;
    float timer = 0.0f;
    engine::SequencePtr droneSequence;
    uint64_t reward = 0;
    bool timerActive = true;
    engine::Vector2 lastTouchPosition;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SendDrone();
    void DisableDrone();
    uint64_t CalculateReward() const;
    void DroneClicked();
    void ClosePanel();
    void WatchAd();
    void Close10xPanel();
    void AdWatched();
    // The plain mode's reward panel, as its video's payout opens it.
    void ShowPlainReward();
    bool IsFlying() const { return flying_; }

  private:
    engine::SequencePtr Wiggle();
    void Pay(uint64_t amount);

    ButtonBindings buttons_;
    bool flying_ = false;
    bool tenfoldOpen_ = false;      // the tenfold offer is on screen
    bool plainVideoAsked_ = false;  // plain mode: a video was asked for and not paid
    bool plainRewardOpen_ = false;
};
