/*
 * Earns the current location's income in batches, one per slide period. Update gathers scaled time
 * and calls ServeBatch, which works out one ticket price and pays it, with experience, once for
 * each rider the slides hold.
 */
#include "park/sim/TicketBooth.h"

#include <cmath>

#include "engine/core/Time.h"
#include "park/sim/GameManager.h"

float TicketBooth::ExperiencePerVisitor(int playerLevel) {
    // Each limit belongs to the next band: level 7 gives 1, level 8 gives 0.5.
    if (playerLevel < 8) return 1.0f;
    if (playerLevel < 15) return 0.5f;
    if (playerLevel < 30) return 0.2f;
    if (playerLevel < 40) return 0.1f;
    return 0.07f;
}

void TicketBooth::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const LocationData& location = manager->CurrentLocation();
    const SpeedParameters* speed =
        manager->GetCurrentLocationSettings().SpeedRow(location.slidingPeriodLevel);
    if (!speed) return;
    elapsed_ += engine::Time::DeltaTime();
    if (elapsed_ < speed->speedFactor) return;
    // Keeps the remainder: with a period of 2 s, 2.3 s elapsed leaves 0.3 s for the next batch. A
    // frame serves one batch at most.
    elapsed_ -= speed->speedFactor;
    ServeBatch();
}

void TicketBooth::ServeBatch() {
    GameManager* manager = GameManager::Instance();
    const int number = manager->currentLocationNumber();
    const LocationSettings& settings = manager->GetCurrentLocationSettings();
    const LocationData& location = manager->CurrentLocation();
    const SlidesParameters* slides = settings.SlidesRow(location.slidesLevel);
    const TicketParameters* ticket = settings.TicketRow(location.ticketLevel);
    if (!slides || !ticket) return;
    // Rounded down per ticket, not per batch: 15 × 1.5 × 1 is 22.5, so each rider pays 22.
    const double price =
        std::floor(static_cast<double>(ticket->ticketIncome) * settings.multiplier * cashMultiplier);
    int riders = 0;
    for (int32_t onSlide : slides->customersPerSlide)
        riders += onSlide;
    for (int i = 0; i < riders; ++i) {
        manager->AddSoftCurrency(static_cast<uint64_t>(price), number);
        // The level is read again for each rider, so a change during the batch counts for those
        // after it.
        manager->AddProgress(ExperiencePerVisitor(GameManager::CurrentPlayLv()));
    }
}
