#pragma once

#include <string_view>

enum class PointType {
    WaterRamp = 0,
    SpeedBooster = 1,
    PassOpponent = 2,
    BackBump = 3,
    JumpOverOpponent = 4
};

enum class TrophyType {
    WaterRamp = 0,
    SpeedBooster = 1,
    PassOpponent = 2,
    HitOpponent = 3,
    JumpOverOpponent = 4,
    BackBump = 5,
    FirstPlace = 6,
    SecondPlace = 7,
    ThirdPlace = 8,
    PointAmount = 9
};

enum class CollectType { Collect = 0, Double = 1 };

// Names as the data files write them.
bool ParsePointType(std::string_view name, PointType& out);
bool ParseTrophyType(std::string_view name, TrophyType& out);
