#pragma once

#include "game/GameEventArg.h"

// The race's event assets. Assets outlive scenes and are shared by reference
// by every scene that names them.
struct GameEventAssets {
    static Korvane::GameEvents::GameEventArg& levelStarted();
    static Korvane::GameEvents::GameEventArg& levelCompleted();
    static Korvane::GameEvents::GameEventArg& levelFailed();
};
