/*
 * Counts unscaled time up to the set frequency, then asks the manager for an offer if a video is
 * ready and the player's level is high enough.
 */
#include "park/sim/RoundBoosterTimer.h"

#include "engine/core/Time.h"
#include "park/sim/GameManager.h"
#include "park/sim/RoundBoosterManager.h"
#include "services/AdvertisementManager.h"

void RoundBoosterTimer::Update() {
    if (!isTimerActivated) return;
    if (currTimer < frequency)
        currTimer += engine::Time::UnscaledDeltaTime();
    else
        ShowBooster();
}

void RoundBoosterTimer::StartTimer() {
    isTimerActivated = true;
    currTimer = 0.0f;
}

void RoundBoosterTimer::ShowBooster() {
    // Cleared before the checks, so a refused offer is not tried again on the next frame.
    isTimerActivated = false;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (ads && ads->IsVideoAvailable() && GameManager::CurrentPlayLv() >= kOfferLevel && manager)
        manager->ShowBooster();
}
