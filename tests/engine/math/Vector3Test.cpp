/*
 * Checks Vector3 against hand-worked values, with most weight on the limits: tiny lengths, the
 * equality bound, zero normals, steps longer than the way left. The cross product and signed angle
 * tests fix the left-handed convention, so a flipped sign anywhere in that chain shows up here.
 * The damping tests step a position and a velocity that SmoothDamp updates in place, once from
 * rest over many frames and once in a single fast step.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector3Normalize, ShortVectorsBecomeZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Lengths around the 1e-5 cutoff: 3e-6 and 4e-6 make 5e-6 and give zero, while 1.2e-5 is just
    // long enough to become a unit vector.
    const Case cases[] = {
        {{1e-5f, 0.0f, 0.0f}, Vector3::zero},  // exactly the threshold still counts as too short
        {{3e-6f, 4e-6f, 0.0f}, Vector3::zero},    {{1e-30f, 0.0f, 0.0f}, Vector3::zero},  // squares underflow
        {{0.0f, 1.2e-5f, 0.0f}, Vector3::up},     {{0.0f, 0.0f, -7.0f}, Vector3::back},
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_TRUE(Near(c.input.Normalized(), c.expected, 1e-6f));
        // The rows are const, so the in-place form works on a copy; both forms must agree on the
        // same expected value.
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        EXPECT_TRUE(Near(inPlace, c.expected, 1e-6f));
    }
}

TEST(Vector3Equality, ToleranceIsOneHundredThousandth) {
    const Vector3 origin(5.0f, -2.0f, 1.0f);
    // Near 5 floats are about 4.8e-7 apart, so the sum really differs by about 9.06e-6, still
    // under the bound.
    EXPECT_TRUE(origin == origin + Vector3(9e-6f, 0.0f, 0.0f));
    EXPECT_TRUE(origin == origin + Vector3(5e-6f, 5e-6f, 5e-6f));   // length 8.7e-6
    EXPECT_FALSE(origin == origin + Vector3(7e-6f, 7e-6f, 7e-6f));  // length 1.2e-5
    EXPECT_FALSE(Vector3::zero == Vector3(1e-5f, 0.0f, 0.0f));      // the bound itself is not equal
    EXPECT_TRUE(Vector3::zero != Vector3(0.0f, 0.0f, 2e-5f));
}

TEST(Vector3Lerp, ClampsT) {
    const Vector3 a(0.0f, 10.0f, -4.0f);
    const Vector3 b(8.0f, 0.0f, 4.0f);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {2.0f, 7.5f, -2.0f}));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -3.0f), a));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 7.0f), b));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), {12.0f, -5.0f, 8.0f}));
}

TEST(Vector3Basics, CrossFollowsLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    // Operand order matters: swapping the two would give back instead of forward.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).Magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {3.0f, 4.0f, 7.0f}), 7.0f);
}

TEST(Vector3Angle, UnsignedAndSigned) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, {1.0f, 0.0f, 1.0f}), 45.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3::down), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Turning right about up is positive, as Quaternion rotations are.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    // Same pair as the line above with the axis turned over: the axis decides the sign, not the
    // size.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::down), 90.0f);
}

TEST(Vector3Projection, ProjectReflectAndPlane) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // The normal has length 2 on purpose, so the result must be divided by its squared length: dot
    // 8, 8 / 4 = 2, and 2 * 2 = 4 along y.
    EXPECT_TRUE(Near(Vector3::Project(v, {0.0f, 2.0f, 0.0f}), {0.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0.0f, 2.0f, 0.0f}), {3.0f, 0.0f, 5.0f}));
    // A zero normal has no direction: nothing projects onto it, and the plane version below hands
    // v back unchanged instead of dividing by zero.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::zero), v));
    EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.5f}, Vector3::up), {1.0f, 1.0f, 0.5f}));
}

TEST(Vector3Limits, MoveTowardsAndClampMagnitude) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {0.0f, 0.0f, 10.0f}, 4.0f), {0.0f, 0.0f, 4.0f}));
    // The step of 4 is longer than the 3 units left, so it ends on the target and not beyond.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {0.0f, 3.0f, 0.0f}, 4.0f), {0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), {0.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 0.6f, 0.8f}, 5.0f), {0.0f, 0.6f, 0.8f}));
    EXPECT_TRUE(Near(Vector3::Min({1.0f, 5.0f, -2.0f}, {3.0f, 2.0f, -1.0f}), {1.0f, 2.0f, -2.0f}));
    EXPECT_TRUE(Near(Vector3::Max({1.0f, 5.0f, -2.0f}, {3.0f, 2.0f, -1.0f}), {3.0f, 5.0f, -1.0f}));
    EXPECT_TRUE(Near(Vector3::Scale({1.0f, 5.0f, -2.0f}, {3.0f, 2.0f, -1.0f}), {3.0f, 10.0f, 2.0f}));
}

TEST(Vector3Conversion, DropsOrZeroesZ) {
    // Initialising with = needs the conversions to be implicit, in both directions.
    const Vector2 flat = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(flat, Vector2(1.0f, 2.0f));
    const Vector3 lifted = Vector2(4.0f, 5.0f);
    EXPECT_EQ(lifted.z, 0.0f);
    EXPECT_EQ(lifted, Vector3(4.0f, 5.0f, 0.0f));
}

TEST(Vector3SmoothDamp, StepTargetConvergesWithoutOvershoot) {
    const Vector3 target(4.0f, -2.0f, 10.0f);
    // Starting at the origin lets target double as the original direction in the dot check below.
    Vector3 position = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 600; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.4f, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, target);
        ASSERT_LE(distance, previousDistance) << "frame " << frame;
        // Moving straight at the target: never past it along the original direction.
        ASSERT_GE(Vector3::Dot(target - position, target), 0.0f) << "frame " << frame;
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-4f));
}

TEST(Vector3SmoothDamp, FastApproachStopsAtTheTarget) {
    // Arriving fast enough that the spring alone would carry it 1.7 units past the target.
    Vector3 velocity(0.0f, 0.0f, 50.0f);
    const Vector3 target(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::zero, target, velocity, 0.3f, 0.1f), target);
    // Leftover velocity would push the next step past the target that this one stopped at.
    EXPECT_EQ(velocity, Vector3::zero);
}

}  // namespace
}  // namespace engine
