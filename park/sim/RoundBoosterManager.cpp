/*
 * Runs the round-booster offer as a small state machine over one shared timer. ShowBooster picks
 * the next booster in turn, stores what to do if it is won or lapses, and opens the panel in
 * VideoWaiting. From there Update either lets the offer run out, or OnVideoWatched starts the
 * booster and moves on to Activated, where the same timer counts the booster's own duration. Both
 * ways restart the RoundBoosterTimer if one is set, which is how the next offer gets its turn.
 */
#include "park/sim/RoundBoosterManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "park/sim/BoosterBase.h"
#include "park/sim/CustomersBusBooster.h"
#include "park/sim/ProfitBooster.h"
#include "park/sim/RoundBoosterTimer.h"
#include "park/sim/ShiningStars.h"
#include "park/sim/SpeedBooster.h"
#include "services/AdvertisementManager.h"
#include "services/SendDeltaEvent.h"

void RoundBoosterManager::Awake() {
    instance_ = this;
}

void RoundBoosterManager::OnEnable() {
    buttons_.Bind(watchVideoBtn, [this] { OnClick_WatchVideo(); });
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->roundBoosterReceiver = this;
}

void RoundBoosterManager::OnDisable() {
    buttons_.Clear();
}

void RoundBoosterManager::OnDestroy() {
    // Clears the slot only while it still holds this object, so a manager that woke later and took
    // the slot keeps it.
    if (instance_->Get() == this) instance_ = nullptr;
}

void RoundBoosterManager::Update() {
    // Unscaled time keeps the countdown in real seconds even while SpeedBooster runs the game at
    // time scale 2.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (state == State::VideoWaiting) {
        if (timer > 0.0f) {
            timer -= dt;
            // The bar shows the share of time left: 12 seconds remaining of 30 gives 0.4.
            if (videoWaitingProgressbar) videoWaitingProgressbar->SetValue(timer / videoWaitingDuration);
            return;
        }
        if (onWaitingVideoTimeOver_) onWaitingVideoTimeOver_();
        if (shiningStars) shiningStars->StopShining();
        Disable();
    } else if (state == State::Activated) {
        if (timer > 0.0f)
            timer -= dt;
        else
            Disable();
    }
}

BoosterBase* RoundBoosterManager::GetBoosterByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(boosters.size()) ? boosters[index] : nullptr;
}

void RoundBoosterManager::ShowBooster() {
    if (boosters.empty()) return;
    // The counter is a public field, so it is forced into range before it is used as an index.
    boostersCounter = std::clamp(boostersCounter, 0, static_cast<int>(boosters.size()) - 1);
    BoosterBase* booster = boosters[boostersCounter];
    // Moves on for the next offer, wrapping at the end: with three boosters the order is 0, 1, 2,
    // 0.
    boostersCounter = (boostersCounter + 1) % static_cast<int>(boosters.size());
    if (dynamic_cast<ProfitBooster*>(booster))
        SendDeltaEvent::NamedEvent("roundBooster_profitx2_appear");
    else if (dynamic_cast<General::RoundBooster::SpeedBooster*>(booster))
        SendDeltaEvent::NamedEvent("roundBooster_speed_appear");
    else if (dynamic_cast<CustomersBusBooster*>(booster))
        SendDeltaEvent::NamedEvent("roundBooster_customers_bus_appear");

    boosterDuration = booster->Duration;
    if (parent) parent->SetActive(true);
    Trigger(parentAnimator, "SlideIn");
    timer = videoWaitingDuration;
    // The stored actions outlive this call, so they hold Refs and test them before use instead of
    // keeping bare pointers.
    engine::Ref<BoosterBase> chosen(booster);
    startBoosterAction_ = [chosen] {
        if (chosen) chosen->StartEffect();
    };
    engine::Ref<RoundBoosterTimer> offerTimer(roundBoosterTimer);
    onWaitingVideoTimeOver_ = [offerTimer] {
        if (offerTimer) offerTimer->StartTimer();
    };
    for (engine::Image* icon : {iconImage1, iconImage2})
        if (icon) {
            icon->sprite = booster->IconSprite;
            // A drawn icon brings its own colours; a bare one is tinted with the booster's.
            icon->color = booster->IconSprite.empty() ? booster->IconColor : engine::Color::white;
        }
    if (offerTitle) offerTitle->text = booster->Title;
    if (videoWaitingProgressbar) videoWaitingProgressbar->SetValue(1.0f);
    state = State::VideoWaiting;
    if (shiningStars) shiningStars->StartShining();
    Invoke([this] { StartBounceAnimation(); }, 1.0f);
}

void RoundBoosterManager::Disable() {
    // After activation the panel has already been slid out and hidden by OnVideoWatched, so only
    // an offer that was not taken needs closing here.
    if (state != State::Activated) {
        Trigger(parentAnimator, "SlideOut");
        if (parent) parent->SetActive(false);
    }
    state = State::Disabled;
}

void RoundBoosterManager::OnClick_WatchVideo() {
    if (state != State::VideoWaiting) return;
    if (AdvertisementManager* ads = AdvertisementManager::Instance())
        ads->ShowRewardedAdToActivateRoundBooster();
}

void RoundBoosterManager::OnVideoWatched() {
    // Only the open offer pays: a late or repeated payout must not start a booster nobody was offered.
    if (state != State::VideoWaiting) {
        engine::Log::Warning("RoundBoosterManager: a booster video paid with no offer open; dropped");
        return;
    }
    Trigger(pulseAnimator, "StopBounce");
    // The timer now stops measuring the offer and starts measuring the booster, with the duration
    // noted when the offer was shown.
    timer = boosterDuration;
    // Taking the action out before calling it leaves the member empty, so one offer can start its
    // booster only once.
    if (auto start = std::exchange(startBoosterAction_, nullptr)) start();
    if (shiningStars) shiningStars->StopShining();
    Trigger(parentAnimator, "SlideOut");
    if (parent) parent->SetActive(false);
    if (roundBoosterTimer) roundBoosterTimer->StartTimer();
    state = State::Activated;
}

void RoundBoosterManager::StartBounceAnimation() {
    Trigger(pulseAnimator, "StartBounce");
}

void RoundBoosterManager::Trigger(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}
