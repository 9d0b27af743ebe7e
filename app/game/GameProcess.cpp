#include "app/game/GameProcess.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/ParkWiring.h"
#include "race/progress/RaceWiring.h"
#include "services/analytics/AnalyticsLog.h"
#include "shell/ShellWiring.h"

GameProcess::GameProcess(uint32_t seed) {
    engine::Random::InitState(seed);
    Wire();
}

void GameProcess::Wire() {
    // The engine's facilities the frame loop drives, in the order it drives them: input first in a
    // frame; the 2D physics before the 3D triggers in each fixed step; the preferences, then the
    // analytics file, when saving.
    engine::Input::Install();
    engine::Physics2D::Install();
    engine::Physics3D::Install();
    engine::PlayerPrefs::Install();
    analytics::AnalyticsLog::Install();
    RaceWiring::Install();
    ParkWiring::Install();
    ShellWiring::Install();
}
