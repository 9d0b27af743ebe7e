#include "park/sim/Utilities.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "park/sim/NiceCurrencyFormat.h"

namespace {

// A custom pattern of forced digits: at least `digits` of them, with a sign when negative.
std::string Digits(float value, int digits) {
    if (!std::isfinite(value)) return "NaN";
    const double whole = std::round(static_cast<double>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.0f", whole < 0 ? digits + 1 : digits,
                  whole == 0.0 ? 0.0 : whole);
    return buffer;
}

struct Pattern {
    const char* format;
    bool minutes;     // the first part is minutes (else seconds)
    int firstDigits;  // forced digits of the first part
    int fraction;     // 0: the second part is seconds; else 10, 100 or 1000
    int fractionDigits;
};

// Seconds-only formats join seconds and fraction with ':' although their names use '.'.
constexpr std::array<Pattern, 13> kPatterns = {{
    {"#00:00", true, 2, 0, 2},
    {"#0:00", true, 1, 0, 2},
    {"0:00.0", true, 1, 10, 1},
    {"0:00.00", true, 1, 100, 2},
    {"0:00.000", true, 1, 1000, 3},
    {"#0:00.0", true, 1, 10, 1},
    {"#0:00.00", true, 1, 100, 2},
    {"#0:00.000", true, 1, 1000, 3},
    {"00.0", false, 2, 10, 1},
    {"00.00", false, 2, 100, 2},
    {"00.000", false, 2, 1000, 3},
    {"#0.0", false, 1, 10, 1},
    {"#00.000", false, 2, 1000, 3},
}};

}  // namespace

std::string Utilities::FloatToTime(float toConvert, const std::string& format) {
    const float minutes = std::floor(toConvert / 60.0f);
    const float seconds = std::fmod(std::floor(toConvert), 60.0f);
    for (const Pattern& p : kPatterns) {
        if (format != p.format) continue;
        const float f = static_cast<float>(p.fraction);
        const float fraction = p.fraction ? std::floor(std::fmod(toConvert * f, f)) : 0.0f;
        if (p.minutes) {
            std::string text = Digits(minutes, p.firstDigits) + ":" + Digits(seconds, 2);
            return p.fraction ? text + "." + Digits(fraction, p.fractionDigits) : text;
        }
        return Digits(seconds, p.firstDigits) + ":" + Digits(fraction, p.fractionDigits);
    }
    return "error";
}

uint64_t Utilities::lerp(uint64_t a, uint64_t b, float f) {
    const float value = static_cast<float>(a) + static_cast<float>(b - a) * f;
    // A float past the 64-bit range has no integer to truncate to; it stays at the end of the range.
    if (!(value >= 0.0f)) return 0;
    if (value >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

engine::SequencePtr Utilities::LerpTextCoins(engine::Text* textLabel, uint64_t oldValue, uint64_t newValue,
                                             float lerpValue, std::function<void()> callback) {
    engine::Ref<engine::Text> label(textLabel);
    auto show = [label](uint64_t value) {
        if (label) label->text = NiceCurrencyFormat::GetValue(value, 2);
    };
    float d = engine::Time::DeltaTime();
    // While the game is paused the frame time is 0, and the count would never end.
    if (!(d > 0.0f))
        d = engine::Time::UnscaledDeltaTime() > 0.0f ? engine::Time::UnscaledDeltaTime() : 1.0f / 30.0f;
    engine::SequencePtr sequence = engine::Tweens::NewSequence(textLabel);
    float sum = 0.0f;
    while (sum < lerpValue) {
        sum += d;
        const uint64_t value = lerp(oldValue, newValue, sum);
        sequence->AppendInterval(d);
        sequence->AppendCallback([show, value] { show(value); });
    }
    sequence->AppendInterval(d);
    sequence->AppendCallback([show, newValue, callback] {
        show(newValue);
        if (callback) callback();
    });
    return sequence;
}
