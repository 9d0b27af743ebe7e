#pragma once

#include <functional>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "park/sim/ButtonBindings.h"
#include "services/RoundBoosterVideoReceiver.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class BoosterBase;
// The timer's header forward-declares this class in turn, so neither header includes the other.
class RoundBoosterTimer;
class ShiningStars;

// Shows a round-booster offer for a limited time and starts the booster when
// its video pays. The speed booster must be first: the tap-to-speed-up asks
// booster 0 whether the game speed-up runs.
class RoundBoosterManager : public RoundBoosterVideoReceiver {
  public:
    enum class State { Disabled = 0, VideoWaiting = 1, Activated = 2 };

    static RoundBoosterManager* Instance() { return instance_->Get(); }

    // Raw pointers: the list does not delete its boosters, and their order matters because they
    // are looked up by index.
    std::vector<BoosterBase*> boosters;
    engine::GameObject* parent = nullptr;
    engine::Animator* parentAnimator = nullptr;
    engine::Animator* pulseAnimator = nullptr;
    engine::Slider* videoWaitingProgressbar = nullptr;
    engine::Image* iconImage1 = nullptr;
    engine::Image* iconImage2 = nullptr;
    engine::Text* offerTitle = nullptr;
    engine::Button* watchVideoBtn = nullptr;
    ShiningStars* shiningStars = nullptr;
    RoundBoosterTimer* roundBoosterTimer = nullptr;
    State state = State::Disabled;
    float videoWaitingDuration = 30.0f;
    float boosterDuration = 30.0f;
    float timer = 0.0f;
    int boostersCounter = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    BoosterBase* GetBoosterByIndex(int index) const;
    // RoundBoosterTimer calls this after checking that a video is available and the player has
    // reached its offer level.
    void ShowBooster();
    void Disable();
    void OnClick_WatchVideo();
    void OnVideoWatched() override;

  private:
    void StartBounceAnimation();
    void Trigger(engine::Animator* animator, const char* name);

    std::function<void()> startBoosterAction_;
    std::function<void()> onWaitingVideoTimeOver_;
    ButtonBindings buttons_;
    // The instance of the current engine context.
    static constexpr engine::ContextValue<engine::Ref<RoundBoosterManager>, RoundBoosterManager> instance_{};
};
