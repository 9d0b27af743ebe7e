/*
 * Hands the test run to FreshContexts, with GameProcess::Wire as its wiring function.
 */
#include "app/game/GameProcess.h"
#include "tests/engine/FreshContexts.h"

int main(int argc, char** argv) {
    return FreshContexts::RunAll(argc, argv, &GameProcess::Wire);
}
