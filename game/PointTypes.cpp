/*
 * Turns names into point and trophy types by searching two constant tables. Both parsers share
 * Find, so they match alike: exact and case-sensitive.
 */
#include "game/PointTypes.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<std::string_view, PointType>, 5> kPoints{{
    {"WaterRamp", PointType::WaterRamp},
    {"SpeedBooster", PointType::SpeedBooster},
    {"PassOpponent", PointType::PassOpponent},
    {"BackBump", PointType::BackBump},
    {"JumpOverOpponent", PointType::JumpOverOpponent},
}};
// The count must match the rows. One too high leaves a blank row, whose empty name would match
// empty input and give WaterRamp.
constexpr std::array<std::pair<std::string_view, TrophyType>, 10> kTrophies{{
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
}};

// Leaves out untouched when no name matches, so callers must test the result before using it.
template <class Table, class T>
bool Find(const Table& table, std::string_view name, T& out) {
    for (const auto& [n, t] : table)
        if (n == name) {
            out = t;
            return true;
        }
    return false;
}
}  // namespace

bool ParsePointType(std::string_view name, PointType& out) {
    return Find(kPoints, name, out);
}
bool ParseTrophyType(std::string_view name, TrophyType& out) {
    return Find(kTrophies, name, out);
}
