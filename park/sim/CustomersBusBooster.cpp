/*
 * Triggers the bus arrival event on a start while inactive; repeated starts and stops are ignored.
 */
#include "park/sim/CustomersBusBooster.h"

#include "park/sim/EventManager.h"

void CustomersBusBooster::StartEffect() {
    if (isActivated) return;
    BoosterBase::StartEffect();
    EventManager::TriggerEvent(EventKind::CUSTOMER_BUS_ARRIVED);
}

void CustomersBusBooster::StopEffect() {
    if (isActivated) BoosterBase::StopEffect();
}
