/*
 * Defines the race tuning record from a single macro list, so that its members and the code that
 * loads them cannot drift apart. Each user passes its own macro as X: the struct turns X(int,
 * TrackLevel, Int) into the member "int TrackLevel{};", while Load turns the same row into a
 * reader.Int("TrackLevel") call followed by a range check. Adding a setting therefore means adding
 * one row here and its key to the data file, plus a row in the bounds table of GameSettings.cpp if
 * it needs limits.
 */
#pragma once

#include <string>

namespace engine {
class DataReader;
}

// Every race tuning value, in declaration order: X(type, name, reader).
#define SPLASHWAY_GAME_SETTINGS_FIELDS(X)            \
    X(bool, AdsEnabled, Bool)                        \
    X(int, CinematicMode, Int)                       \
    X(bool, ShowRaceUI, Bool)                        \
    X(bool, EnableOpponents, Bool)                   \
    X(int, TrackLevel, Int)                          \
    X(float, PlayerSpeedMultiplier, Float)           \
    X(float, AccelerationMultiplier, Float)          \
    X(float, RotationNormalizationMultiplier, Float) \
    X(float, BumpSpeedMultiplier, Float)             \
    X(float, HorizontalBumbMultiplier, Float)        \
    X(float, MinBumbMagnitude, Float)                \
    X(float, MinHorizontalBumbMagnitude, Float)      \
    X(float, MaxHorizontalBumbMagnitude, Float)      \
    X(float, BumbTorqueMultiplier, Float)            \
    X(float, SpeedBoosterMultiplier, Float)          \
    X(float, SpeedBoosterDuration, Float)            \
    X(float, WaterRampJumpLength, Float)             \
    X(float, WaterRampJumpHeight, Float)             \
    X(float, WaterRampSpeedBoost, Float)             \
    X(bool, IsWaterRampsEnabled, Bool)               \
    X(float, CentrifugalForceHorizontal, Float)      \
    X(float, CentrifugalForceVertical, Float)        \
    X(float, IronTubeSpeedMultiplier, Float)         \
    X(float, IronTubeBumpMultiplier, Float)          \
    X(float, IronTubeMinBumbAmount, Float)           \
    X(bool, IsPlayerIronTube, Bool)                  \
    X(bool, AllSkinsUnlocked, Bool)                  \
    X(int, UpgradeBasePrice, Int)                    \
    X(int, InitialOpponentSpread, Int)               \
    X(float, OpponentSpeedMin, Float)                \
    X(float, OpponentSpeedMax, Float)                \
    X(float, OpponentUpgradeMultiplier, Float)       \
    X(bool, IsOpponentTypeRusher, Bool)              \
    X(int, OpponentTypeRusherAmount, Int)            \
    X(bool, IsOpponentTypeDefensive, Bool)           \
    X(int, OpponentTypeDefensiveAmount, Int)         \
    X(bool, IsOpponentTypeDisruptor, Bool)           \
    X(int, OpponentTypeDisruptorAmount, Int)         \
    X(bool, IsOpponentTypeVisible, Bool)             \
    X(bool, IsBackBumpGlow, Bool)                    \
    X(float, InputResponsiveness, Float)             \
    X(float, InputSensitivity, Float)                \
    X(float, MaxInputDelta, Float)                   \
    X(float, InputSlideAmount, Float)                \
    X(float, InputRotationMultiplier, Float)         \
    X(float, CameraZoom, Float)                      \
    X(float, CameraDistance, Float)                  \
    X(float, CameraElevation, Float)                 \
    X(float, CameraRotation, Float)                  \
    X(int, CameraPrediction, Int)                    \
    X(float, CameraPositionEasing, Float)            \
    X(float, CameraRotationEasing, Float)            \
    X(bool, IsFTUE, Bool)                            \
    X(bool, ShowFPS, Bool)

// The race tuning record the editor sets on the game controller. A plain
// value: copying it copies every field, so the kept default stays intact.
struct GameSettings {
// The reader argument goes unused here; only loading needs it. The braces zero each member, so a
// default-constructed record holds 0 and false rather than playable values: TrackLevel starts at 0
// while Load accepts 1 to 10000. Fill a record through Load before racing with it.
#define SPLASHWAY_DECLARE_FIELD(type, name, reader) type name{};
    SPLASHWAY_GAME_SETTINGS_FIELDS(SPLASHWAY_DECLARE_FIELD)
#undef SPLASHWAY_DECLARE_FIELD

    // Reads every field; a missing or mistyped one is a data error naming the key.
    static GameSettings Load(const engine::DataReader& reader);
    // Opens the file and passes it to Load, so the same required keys and limits apply.
    static GameSettings LoadFile(const std::string& relativePath = "GameSettings.json");
};
