/*
 * Counts down in unscaled time, so a slowed or frozen game clock does not hold it up.
 */
#include "race/screens/ReviveCountdown.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void ReviveCountdown::StartCountdown(float seconds) {
    duration = remaining = std::max(0.0f, seconds);
    isActive = true;
    isPaused = false;
}

void ReviveCountdown::Update() {
    if (!isActive || isPaused) return;
    remaining = std::max(0.0f, remaining - engine::Time::UnscaledDeltaTime());
    if (fill) fill->fillAmount = duration > 0.0f ? remaining / duration : 0.0f;
    if (remaining > 0.0f) return;
    // Cleared before the event, so a subscriber may start a new countdown from its handler.
    isActive = false;
    Expired.Raise();
}
