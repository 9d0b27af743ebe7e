/*
 * Defines the identifiers for sound effects, music and audio kinds, with lists for looping over
 * the sounds and music and compile-time tables that pair them with names. Each enum, list and
 * table is written out separately, so a new sound or music value has to be added to all of them.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"

// The values fall in blocks: 100 to 107, 200 to 203, and 300 to 301. Because of the gaps a value
// is no array index, and counting up from 107 reaches no enumerator; loop over kAllSoundTypes
// instead.
enum class SoundType {
    Move = 100,
    Collision = 101,
    Landing = 102,
    Curve = 103,
    Grunt = 104,
    SpeedBooster = 105,
    WaterRamp = 106,
    Score = 107,
    RaceStart = 200,
    RaceFinish = 201,
    RaceOver = 202,
    RaceVictory = 203,
    UIClick = 300,
    UICancel = 301
};

enum class MusicType { Boogie = 0, Chill = 1, Surf = 2 };

enum class AudioType { Music = 0, Sound = 1, Vibration = 2 };

// The size follows the initialiser, so a sound left out here still compiles and is simply missing
// from loops.
constexpr SoundType kAllSoundTypes[] = {SoundType::Move,       SoundType::Collision, SoundType::Landing,
                                        SoundType::Curve,      SoundType::Grunt,     SoundType::SpeedBooster,
                                        SoundType::WaterRamp,  SoundType::Score,     SoundType::RaceStart,
                                        SoundType::RaceFinish, SoundType::RaceOver,  SoundType::RaceVictory,
                                        SoundType::UIClick,    SoundType::UICancel};
constexpr MusicType kAllMusicTypes[] = {MusicType::Boogie, MusicType::Chill, MusicType::Surf};
// Names as the data files write them.
inline constexpr engine::EnumTable kSoundTypeNames(std::array<std::pair<std::string_view, SoundType>, 14>{{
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
}});
// The count of 3 has to grow with the rows.
inline constexpr engine::EnumTable kMusicTypeNames(std::array<std::pair<std::string_view, MusicType>, 3>{{
    {"Boogie", MusicType::Boogie},
    {"Chill", MusicType::Chill},
    {"Surf", MusicType::Surf},
}});
