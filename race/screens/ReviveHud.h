#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class ReviveCountdown;

namespace HyperCasual::Revive {

// A prompt to continue a lost race after a video. The race never offers it, so
// nothing starts it; it is kept whole for the day it does.
class ReviveHud : public engine::Component {
  public:
    // True when the player revived. Starts with a subscriber that does nothing.
    static engine::Event<bool>& ReviveDoneEvent();

    ReviveCountdown* reviveCounter = nullptr;
    engine::GameObject* noInternetHud = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Button* reviveButton = nullptr;

    void StartCount(int countdownTime, int skipTime);
    void SkipReviveClicked();
    void WatchRVForContinueButtonClicked();
    void OnRewardedAdSucceeded();
    void OnRewardedAdFailed();

  private:
    void OnCountdownExpired();
    int expiryToken_ = -1;
};

}  // namespace HyperCasual::Revive
