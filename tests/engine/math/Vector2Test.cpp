/*
 * Pins the numeric edges of Vector2: the length below which normalizing gives zero, the strict
 * tolerance of equality, the clamping of lerps and the sign of angles. The inputs are worked by
 * hand, and Near takes up the rounding where exact results cannot be expected. Only the damping
 * test carries state, feeding position and velocity from one step into the next.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector2Normalize, ShortVectorsBecomeZero) {
    EXPECT_EQ(Vector2(1e-5f, 0.0f).Normalized(), Vector2::zero);
    // A 3-4-5 triangle of length 1e-5: the cutoff goes by length, not by a single component.
    EXPECT_EQ(Vector2(6e-6f, 8e-6f).Normalized(), Vector2::zero);
    EXPECT_TRUE(Near(Vector2(0.0f, 2e-5f).Normalized(), Vector2::up, 1e-6f));
    EXPECT_TRUE(Near(Vector2(-3.0f, 4.0f).Normalized(), {-0.6f, 0.8f}, 1e-6f));
}

TEST(Vector2Equality, ToleranceIsOneHundredThousandth) {
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f + 6e-6f, 1.0f - 6e-6f));   // length 8.5e-6
    EXPECT_FALSE(Vector2(1.0f, 1.0f) == Vector2(1.0f + 8e-6f, 1.0f - 8e-6f));  // length 1.13e-5
    EXPECT_TRUE(Vector2::zero != Vector2(0.0f, 1e-5f));
}

TEST(Vector2Lerp, ClampsT) {
    const Vector2 a(0.0f, 10.0f);
    const Vector2 b(8.0f, 0.0f);
    EXPECT_TRUE(Near(Vector2::Lerp(a, b, 0.5f), {4.0f, 5.0f}));
    EXPECT_TRUE(Near(Vector2::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(Near(Vector2::Lerp(a, b, 2.0f), b));
    // Unclamped, t = 2 runs on past b: 0 + 8 * 2 = 16 and 10 - 10 * 2 = -10.
    EXPECT_TRUE(Near(Vector2::LerpUnclamped(a, b, 2.0f), {16.0f, -10.0f}));
}

TEST(Vector2Angle, CounterClockwiseIsPositive) {
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    // This direction lies 225 degrees counterclockwise, so the shorter way is 135 clockwise, hence
    // negative.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, {-1.0f, -1.0f}), -135.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::right), 0.0f);
}

TEST(Vector2Limits, MoveTowardsClampMagnitudeReflect) {
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, {6.0f, 8.0f}, 5.0f), {3.0f, 4.0f}));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, {6.0f, 8.0f}, 50.0f), {6.0f, 8.0f}));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({6.0f, 8.0f}, 2.0f), {1.2f, 1.6f}));
    EXPECT_TRUE(Near(Vector2::Reflect({2.0f, -1.0f}, Vector2::up), {2.0f, 1.0f}));
}

TEST(Vector2SmoothDamp, StepTargetConvergesWithoutOvershoot) {
    const Vector2 target(-3.0f, 7.0f);
    Vector2 position(1.0f, 1.0f);
    Vector2 velocity = Vector2::zero;
    float previousDistance = Vector2::Distance(position, target);
    for (int frame = 0; frame < 400; ++frame) {
        position = Vector2::SmoothDamp(position, target, velocity, 0.25f, 1.0f / 50.0f);
        const float distance = Vector2::Distance(position, target);
        // An overshoot would show as a growing distance; equality is allowed for frames after it
        // has settled.
        ASSERT_LE(distance, previousDistance) << "frame " << frame;
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-4f));
}

}  // namespace
}  // namespace engine
