#include "park/sim/SpeedBooster.h"

#include "engine/core/Time.h"
#include "park/sim/BoostButtons.h"

namespace General::RoundBooster {

void SpeedBooster::StartEffect() {
    if (isActivated) {
        timer += Duration;
        return;
    }
    BoosterBase::StartEffect();
    BoostButtons::speedBoosterActive = true;
    engine::Time::SetTimeScale(kTimeScale);
}

void SpeedBooster::StopEffect() {
    if (!isActivated) return;
    BoosterBase::StopEffect();
    BoostButtons::speedBoosterActive = false;
    engine::Time::SetTimeScale(1.0f);
}

void SpeedBooster::OnDisable() {
    // Leaving the park mid-boost must not hand the speed-up to the race.
    StopEffect();
}

}  // namespace General::RoundBooster
