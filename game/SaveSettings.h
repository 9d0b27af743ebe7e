#pragma once

#include <cstdint>

// General race progress and options, loaded once per process.
struct SaveSettings {
    int32_t TotalTrackLevel = 1;
    int32_t TotalRaceAmount = 0;
    bool IsTutorialPassed = false;
    bool IsMusicEnabled = true;
    bool IsSoundEnabled = true;
    bool IsVibrationEnabled = true;
};
