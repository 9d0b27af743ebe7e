#pragma once

namespace engine {

// Easing curves in the usual families; each maps 0 to 0 and 1 to 1. Back and
// elastic curves overshoot, so tweeners interpolate unclamped.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

class Easing {
  public:
    // What a tweener uses when no ease is set.
    static constexpr Ease kDefault = Ease::OutQuad;

    // t is clamped to [0, 1] first.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
