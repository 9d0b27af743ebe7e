#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Event.h"

// One of them, for a settings control; switches read 1 and 0.
enum class PlayerOption {
    MusicVolume,
    EffectsVolume,
    InterfaceScale,
    ColorVision,
    ReducedMotion,
    TapToSteer
};

// As data files and the settings rows name them.
inline constexpr engine::EnumTable kPlayerOptionNames(
    std::array<std::pair<std::string_view, PlayerOption>, 6>{{
        {"MusicVolume", PlayerOption::MusicVolume},
        {"EffectsVolume", PlayerOption::EffectsVolume},
        {"InterfaceScale", PlayerOption::InterfaceScale},
        {"ColorVision", PlayerOption::ColorVision},
        {"ReducedMotion", PlayerOption::ReducedMotion},
        {"TapToSteer", PlayerOption::TapToSteer},
    }});

struct PlayerOptionValues {
    int musicVolume = 100;  // percent
    int effectsVolume = 100;
    int interfaceScale = 100;
    bool colorVision = false;
    bool reducedMotion = false;
    bool tapToSteer = false;
    bool operator==(const PlayerOptionValues&) const = default;
};

// The player's settings beyond the sound switches, the same in both modes and
// kept in the preference store: how loud the music and the effects play, how
// big the interface is drawn, a palette and shapes for colour-blind eyes,
// still cameras and buttons, and steering by holding a side of the screen.
class PlayerOptions {
  public:
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* EffectsVolumeKey = "EffectsVolume";
    static constexpr const char* InterfaceScaleKey = "InterfaceScale";
    static constexpr const char* ColorVisionKey = "ColorVision";
    static constexpr const char* ReducedMotionKey = "ReducedMotion";
    static constexpr const char* TapToSteerKey = "TapToSteer";
    static constexpr int kMinScale = 100, kMaxScale = 150;

    using Values = PlayerOptionValues;

    static const Values& Current() { return S().current; }
    // Reads the store (a value out of its range is brought into it) and applies what was read.
    static void Load();
    // Keeps, applies and announces a change.
    static void Set(const Values& values);
    // One option, held to its range (0 ... 100 for the volumes, 100 ... 150 for the scale, 0 or 1).
    static int Get(PlayerOption option);
    static void Change(PlayerOption option, int value);
    static int Lowest(PlayerOption option);
    static int Highest(PlayerOption option);

    // Raised after every change.
    static engine::Event<>& Changed() { return S().changed; }

  private:
    // The volumes to the mixer, the scale to the canvases.
    static void Apply();

    // One set per engine context: nothing read and nobody listening in a new one.
    struct State {
        Values current;
        engine::Event<> changed;
    };
    static State& S() { return engine::Current<State>(); }
};
