/*
 * Brightens the booster's material each frame with a sine shimmer, plus a fading flash whenever
 * timesTaken differs from the last count seen.
 */
#include "race/track/BoosterVisual.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "race/track/SpeedBooster.h"

void BoosterVisual::LateUpdate() {
    if (!material) return;
    const float dt = engine::Time::DeltaTime();
    clock_ += dt;
    if (booster && booster->timesTaken != seenTaken_) {
        seenTaken_ = booster->timesTaken;
        flash_ = flashSeconds;
    }
    flash_ = engine::Mathf::Max(0.0f, flash_ - dt);
    const float shimmer = 0.12f * (0.5f + 0.5f * engine::Mathf::Sin(clock_ * 8.0f));
    // Falls from 1 to 0: halfway through, f is 0.5 and adds 0.75 to lift.
    const float f = flashSeconds > 0.0f ? flash_ / flashSeconds : 0.0f;
    const float lift = 1.0f + shimmer + 1.5f * f;
    material->color = engine::Color(lift, lift, lift + f, 1.0f);
}
