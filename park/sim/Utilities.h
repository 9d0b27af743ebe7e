#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

// The park's timer texts and its coin counter animation.
class Utilities {
  public:
    // Minutes and seconds for a named format ("#00:00": 605.4 → 10:05); "error" for any other format.
    static std::string FloatToTime(float toConvert, const std::string& format);
    // a + (b − a) × f, the difference taken modulo 2^64, in float, truncated.
    static uint64_t lerp(uint64_t a, uint64_t b, float f);
    // Counts the label up frame by frame towards `newValue`, then shows it exactly and runs `callback`.
    static engine::SequencePtr LerpTextCoins(engine::Text* textLabel, uint64_t oldValue, uint64_t newValue,
                                             float lerpValue, std::function<void()> callback = {});
};
