#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"
#include "engine/math/Color.h"

// What the game tells apart by colour: boosters from ramps on the water, the
// daily tasks' difficulties, a video's price from a points price, what the
// park can buy now from what it cannot.
enum class Cue { Booster, Ramp, TaskEasy, TaskMedium, TaskHard, AdBadge, PriceOpen, PriceClosed, PriceText };

inline constexpr engine::EnumTable kCueNames(std::array<std::pair<std::string_view, Cue>, 9>{{
    {"Booster", Cue::Booster},
    {"Ramp", Cue::Ramp},
    {"TaskEasy", Cue::TaskEasy},
    {"TaskMedium", Cue::TaskMedium},
    {"TaskHard", Cue::TaskHard},
    {"AdBadge", Cue::AdBadge},
    {"PriceOpen", Cue::PriceOpen},
    {"PriceClosed", Cue::PriceClosed},
    {"PriceText", Cue::PriceText},
}});

// The colour of a cue: the screen's own, or with the colour-blind palette on
// (a player's option) the one of data/ui/CuePalette.json, chosen so that every
// pair a screen shows stays apart without red, green or blue cones. Each cue
// is told apart by its shape or its words too.
class CuePalette {
  public:
    static engine::Color Pick(Cue cue, const engine::Color& usual);
    static bool InUse();
    // The palette's own colour of a cue, whether or not it is in use.
    static const engine::Color& ColorVision(Cue cue);
};
