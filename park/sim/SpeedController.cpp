/*
 * Runs the tap speed-up: a click sets a higher time scale and a countdown, and Update puts the
 * scale back when the countdown ends. The time scale is shared with the speed booster, so both the
 * start and the end of a boost look at speedBoosterActive.
 */
#include "park/sim/SpeedController.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "services/AudioManager.h"
#include "services/VibrationsManager.h"

void SpeedController::OnEnable() {
    if (boostBtn) clickToken_ = boostBtn->onClick.Subscribe([this] { Boost(); });
}

void SpeedController::OnDisable() {
    if (boostBtn) boostBtn->onClick.Unsubscribe(clickToken_);
    // A tap speed-up still running when the park goes must not carry into the race.
    if (boosted) {
        boosted = false;
        boostTimer = 0.0f;
        engine::Time::SetTimeScale(1.0f);
    }
}

void SpeedController::Update() {
    if (!boosted) return;
    // Scaled time: at scale 1.75 the three seconds pass in about 1.7 real ones.
    boostTimer -= engine::Time::DeltaTime();
    if (boostTimer > 0.0f) return;
    boostTimer = 0.0f;
    boosted = false;
    // A speed booster that is still running gets its own double speed back instead of normal
    // speed.
    engine::Time::SetTimeScale(BoostButtons::speedBoosterActive ? 2.0f : 1.0f);
    EventManager::TriggerEvent(EventKind::STOP_BOOST);
}

void SpeedController::Boost() {
    // Set, not added: a tap during a boost starts the three seconds again.
    boostTimer = kBoostSeconds;
    boosted = true;
    int speedLevel = 1;
    if (GameManager* manager = GameManager::Instance()) {
        const PlayerData& progress = manager->progress();
        // As an unsigned value a negative index becomes huge, so the one comparison below rejects
        // it too and the level stays 1.
        const auto location = static_cast<size_t>(progress.currentLocation);
        if (location < progress.locationProgressList.size())
            speedLevel = progress.locationProgressList[location].slidingPeriodLevel;
    }
    // Level 19 gives 1.75 and level 20 gives 1.4; a running speed booster replaces either with
    // 3.5.
    float scale = speedLevel < kFastSpeedLevel ? kSlowLevelTimeScale : kFastLevelTimeScale;
    if (BoostButtons::speedBoosterActive) scale = kBoosterTimeScale;
    engine::Time::SetTimeScale(scale);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(tapToSpeedUpSfx);
    EventManager::TriggerEvent(EventKind::START_BOOST);
    if (VibrationsManager* haptics = VibrationsManager::Instance()) haptics->VibrateMedium();
}
