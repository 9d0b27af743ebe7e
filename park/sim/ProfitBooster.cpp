#include "park/sim/ProfitBooster.h"

#include "park/sim/EventManager.h"

void ProfitBooster::StartEffect() {
    if (isActivated) {
        timer += Duration;
        return;
    }
    BoosterBase::StartEffect();
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_30SECS);
}

void ProfitBooster::StopEffect() {
    if (!isActivated) return;
    BoosterBase::StopEffect();
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_30SECS_ENDED);
}

void ProfitBooster::OnDisable() {
    // A booster that goes with its scene takes its doubling with it.
    StopEffect();
}
