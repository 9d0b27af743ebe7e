#include "park/sim/ParkWiring.h"

#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"

void ParkWiring::Install() {
    GameManager::ProvideFeedbackSwitches();
    EventManager::ProvideAdRewards();
}
