#include "app/game/GameProcess.h"

#include "engine/core/Random.h"
#include "park/sim/ParkWiring.h"
#include "race/progress/RaceWiring.h"
#include "shell/ShellWiring.h"

GameProcess::GameProcess(uint32_t seed) {
    engine::Random::InitState(seed);
    Wire();
}

void GameProcess::Wire() {
    RaceWiring::Install();
    ParkWiring::Install();
    ShellWiring::Install();
}
