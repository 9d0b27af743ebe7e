/*
 * Checks colour defaults, blending, multiplication and comparison, with alpha treated as a channel
 * like the others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

TEST(MathColor, AlphaDefaultsToOpaque) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color(), Color::black);
    EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(MathColor, LerpClampsAndIncludesAlpha) {
    const Color from(0.0f, 0.2f, 1.0f, 0.0f);
    const Color to(1.0f, 0.6f, 0.0f, 1.0f);
    const Color mid = Color::Lerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.4f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    // Factors outside 0 to 1 return the end colours exactly, with no rounding left over.
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 4.0f), to);
}

TEST(MathColor, MultiplyTintsAndScalesEveryChannel) {
    EXPECT_EQ(Color(0.5f, 1.0f, 0.25f, 0.5f) * Color(0.5f, 0.5f, 1.0f, 1.0f),
              Color(0.25f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(Color(0.5f, 1.0f, 0.25f, 1.0f) * 0.5f, Color(0.25f, 0.5f, 0.125f, 0.5f));
    // Scaling is not clamped and covers alpha, so opaque gray doubled has alpha 2.
    EXPECT_EQ(2.0f * Color::gray, Color(1.0f, 1.0f, 1.0f, 2.0f));
}

TEST(MathColor, EqualityIsExact) {
    const Color c(0.3f, 0.3f, 0.3f, 0.3f);
    // nextafter gives the closest float above 0.3, the smallest difference there can be, and it
    // must still count as unequal.
    EXPECT_FALSE(c == Color(std::nextafter(0.3f, 1.0f), 0.3f, 0.3f, 0.3f));
    EXPECT_TRUE(c == Color(0.3f, 0.3f, 0.3f, 0.3f));
}

}  // namespace
}  // namespace engine
