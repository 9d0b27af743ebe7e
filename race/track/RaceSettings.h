#pragma once

#include "game/GameSettings.h"

// The live race tuning: the game controller's record while a race scene runs,
// else the data file's (track tools, tests that build only a track).
class RaceSettings {
  public:
    RaceSettings() = delete;
    static const GameSettings& Current();
    // Replaces the data file's record when no game controller exists (tests); null restores it.
    static void SetFallback(const GameSettings* settings);
};
