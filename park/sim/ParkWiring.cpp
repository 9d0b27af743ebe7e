#include "park/sim/ParkWiring.h"

#include "game/WaterMaterial.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"

void ParkWiring::Install() {
    GameManager::ProvideFeedbackSwitches();
    EventManager::ProvideAdRewards();
    // The sea and the pool are water.
    WaterMaterial::Register();
}
