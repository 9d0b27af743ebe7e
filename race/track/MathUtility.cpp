#include "race/track/MathUtility.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

int MathUtility::ToNearest(int number, int precision) {
    const float quotient = static_cast<float>(number) / static_cast<float>(precision);
    // A division by zero (or an out-of-range quotient) gives the most negative int, as a float-to-int
    // conversion does on the platforms the game shipped on; converting it directly would be undefined.
    const float rounded = engine::Mathf::Round(quotient);
    if (!std::isfinite(rounded) || rounded >= 2147483648.0f || rounded < -2147483648.0f)
        return static_cast<int>(static_cast<unsigned>(std::numeric_limits<int>::min()) *
                                static_cast<unsigned>(precision));
    return precision * static_cast<int>(rounded);
}
