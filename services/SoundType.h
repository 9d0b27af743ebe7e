#pragma once

#include <string_view>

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

// Names as the data files write them.
std::string_view SoundTypeName(SoundType type);
std::string_view MusicTypeName(MusicType type);
constexpr SoundType kAllSoundTypes[] = {SoundType::Move,       SoundType::Collision, SoundType::Landing,
                                        SoundType::Curve,      SoundType::Grunt,     SoundType::SpeedBooster,
                                        SoundType::WaterRamp,  SoundType::Score,     SoundType::RaceStart,
                                        SoundType::RaceFinish, SoundType::RaceOver,  SoundType::RaceVictory,
                                        SoundType::UIClick,    SoundType::UICancel};
constexpr MusicType kAllMusicTypes[] = {MusicType::Boogie, MusicType::Chill, MusicType::Surf};
bool ParseSoundType(std::string_view name, SoundType& out);
bool ParseMusicType(std::string_view name, MusicType& out);
