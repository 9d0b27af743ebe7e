/*
 * Translates sound and music identifiers to text names and back by scanning two small constant
 * tables. Parsing and naming share one table per enum, so a name found there parses back to the
 * same value.
 */
#include "services/SoundType.h"

#include <array>
#include <utility>

namespace {
// A sound with no row here fails to parse and prints as "?". The count of 14 has to grow with the
// rows.
constexpr std::array<std::pair<std::string_view, SoundType>, 14> kSounds{{
    {"Move", SoundType::Move},
    {"Collision", SoundType::Collision},
    {"Landing", SoundType::Landing},
    {"Curve", SoundType::Curve},
    {"Grunt", SoundType::Grunt},
    {"SpeedBooster", SoundType::SpeedBooster},
    {"WaterRamp", SoundType::WaterRamp},
    {"Score", SoundType::Score},
    {"RaceStart", SoundType::RaceStart},
    {"RaceFinish", SoundType::RaceFinish},
    {"RaceOver", SoundType::RaceOver},
    {"RaceVictory", SoundType::RaceVictory},
    {"UIClick", SoundType::UIClick},
    {"UICancel", SoundType::UICancel},
}};
constexpr std::array<std::pair<std::string_view, MusicType>, 3> kMusic{{
    {"Boogie", MusicType::Boogie},
    {"Chill", MusicType::Chill},
    {"Surf", MusicType::Surf},
}};
}  // namespace

// Matching is exact: "Move" sets out and returns true, while "move" returns false and leaves out
// as the caller had it.
bool ParseSoundType(std::string_view name, SoundType& out) {
    for (const auto& [n, t] : kSounds)
        if (n == name) {
            out = t;
            return true;
        }
    return false;
}

bool ParseMusicType(std::string_view name, MusicType& out) {
    for (const auto& [n, t] : kMusic)
        if (n == name) {
            out = t;
            return true;
        }
    return false;
}

std::string_view SoundTypeName(SoundType type) {
    for (const auto& [n, t] : kSounds)
        if (t == type) return n;
    return "?";
}

std::string_view MusicTypeName(MusicType type) {
    for (const auto& [n, t] : kMusic)
        if (t == type) return n;
    return "?";
}
