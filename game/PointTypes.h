/*
 * Lists the kinds of points and trophies with fixed numbers, and pairs each with its data name.
 * PointTypes.cpp holds the same pairs for its parsers, so a new kind has to be added in both
 * places.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"

enum class PointType {
    WaterRamp = 0,
    SpeedBooster = 1,
    PassOpponent = 2,
    BackBump = 3,
    JumpOverOpponent = 4
};

// Most names shared with PointType have the same number, but BackBump is 3 there and 5 here.
// Casting a point type across would turn BackBump into HitOpponent, so convert by name.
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
inline constexpr engine::EnumTable kPointTypeNames(std::array<std::pair<std::string_view, PointType>, 5>{{
    {"WaterRamp", PointType::WaterRamp},
    {"SpeedBooster", PointType::SpeedBooster},
    {"PassOpponent", PointType::PassOpponent},
    {"BackBump", PointType::BackBump},
    {"JumpOverOpponent", PointType::JumpOverOpponent},
}});
inline constexpr engine::EnumTable kTrophyTypeNames(std::array<std::pair<std::string_view, TrophyType>, 10>{{
    {"WaterRamp", TrophyType::WaterRamp},
    {"SpeedBooster", TrophyType::SpeedBooster},
    {"PassOpponent", TrophyType::PassOpponent},
    {"HitOpponent", TrophyType::HitOpponent},
    {"JumpOverOpponent", TrophyType::JumpOverOpponent},
    {"BackBump", TrophyType::BackBump},
    {"FirstPlace", TrophyType::FirstPlace},
    {"SecondPlace", TrophyType::SecondPlace},
    {"ThirdPlace", TrophyType::ThirdPlace},
    {"PointAmount", TrophyType::PointAmount},
}});
