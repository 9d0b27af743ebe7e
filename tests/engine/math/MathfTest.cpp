/*
 * Pins down the scalar helpers at their edges: ties in rounding, equality near zero, clamped and
 * unclamped interpolation, angle wrapping and damped motion. Tables of cases are looped over with
 * a SCOPED_TRACE, so a failure names its row. SmoothDamp reads and rewrites the velocity passed to
 * it, so those tests keep value and velocity alive between frames and feed each result into the
 * next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfRound, HalvesGoToEven) {
    struct Case {
        float input;
        float expected;
    };
    // 2.4999998f and 2.5000002f are the floats on either side of 2.5, so a tie test with any
    // tolerance in it would fail here. The row for -0.5 accepts -0 as well, because EXPECT_EQ
    // compares with ==.
    const Case cases[] = {{0.5f, 0.0f},       {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},
                          {-0.5f, 0.0f},      {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4999998f, 2.0f},
                          {2.5000002f, 3.0f}, {-3.7f, -4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Mathf::Round(c.input), c.expected);
        EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.expected));
    }
}

TEST(MathfRound, FloorAndCeilGoTowardsInfinities) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
}

TEST(MathfApproximately, EpsilonIsTheSmallestDenormal) {
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    // Fails when the build flushes denormals to zero, which would break Approximately near 0.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half the smallest denormal lies midway between it and 0, and the default ties-to-even
    // rounding picks 0.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

TEST(MathfApproximately, RelativeToleranceWithADenormalFloor) {
    const float eps = Mathf::Epsilon;
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The larger values bracket the relative tolerance: a difference of 5e-7 of the value passes
    // (1e6 and 1e6 + 0.5) and one of 2e-6 fails (1e6 and 1e6 + 2). Near zero that product vanishes
    // and the fixed floor of 8 denormals decides; 1e-43 is about 71 denormals from 0.
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {0.0f, eps, true},
        {0.0f, 7.0f * eps, true},
        {0.0f, 8.0f * eps, false},  // the floor is exclusive
        {eps, -eps, true},
        {0.0f, 1e-43f, false},           // tiny, but many denormals apart
        {1e-30f, 1.0000005e-30f, true},  // relative tolerance still applies to small normals
        {1e-30f, 1.00001e-30f, false},
        {1.0f, std::nextafter(1.0f, 2.0f), true},
        {1.0f, 1.000002f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
        // The swapped call checks symmetry, which would be lost if the tolerance were scaled by
        // just one of the arguments.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
    }
}

TEST(MathfLerp, ClampsTButLerpUnclampedExtrapolates) {
    struct Case {
        float a, b, t, clamped, unclamped;
    };
    // The last row runs downwards: 10 + (0 - 10) * 2 = -10 unclamped, while the clamped form
    // treats t as 1 and stops at 0.
    const Case cases[] = {{0.0f, 10.0f, -1.0f, 0.0f, -10.0f},
                          {0.0f, 10.0f, 0.25f, 2.5f, 2.5f},
                          {0.0f, 10.0f, 1.5f, 10.0f, 15.0f},
                          {10.0f, 0.0f, 2.0f, 0.0f, -10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
}

TEST(MathfLerp, InverseLerpClampsAndIsZeroForAnEmptyRange) {
    // (3 - 2) / (6 - 2) = 0.25. With the ends swapped, (3 - 6) / (2 - 6) = 0.75, so a descending
    // range is valid input.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 6.0f, 3.0f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(6.0f, 2.0f, 3.0f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 6.0f, 9.0f), 1.0f);
    // Equal ends would divide by zero. The result is 0 wherever the value lies, even beyond the
    // range as in the next line.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
}

TEST(MathfSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to 0, so a plain >= 0 test gives 1; reading the sign bit would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(MathfWrap, RepeatPingPongAndAngles) {
    // Repeat takes off whole lengths rounded down, so negatives wrap upwards: -1 - floor(-1 / 3) *
    // 3 = 2. PingPong has a period of twice its length: with length 2, -1 wraps to 3, which is 1
    // past the peak and so folds back to 1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(4.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);

    struct Case {
        float current, target, delta;
    };
    // Results lie in (-180, 180]: a half turn is +180 whichever way it is asked for, as the rows
    // for 180, -180 and 540 show. Whole turns drop out: from 720 to -90 is -810, which wraps to
    // 270 and then to -90.
    const Case angles[] = {{350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
                           {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},  {720.0f, -90.0f, -90.0f}};
    for (const Case& c : angles) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
    // The result is the start plus t times the short delta and is not wrapped again: 350 + 0.5 *
    // 20 = 360, not 0. In the next line t is clamped to 1, giving 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
}

TEST(MathfMoveTowards, StepsByAtMostMaxDelta) {
    // Max delta is an unsigned step size: the direction comes from the target, so 5 towards 0 by 2
    // gives 3. A step longer than the gap lands on the target, as with 0 towards 2 by 3.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
}

TEST(MathfSmoothStep, EasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);  // 10 * (3t^2 - 2t^3)
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfSmoothDamp, StepTargetConvergesWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, deltaTime;
    };
    // The last two have frames longer than the smoothing time, where the raw spring would overshoot.
    const Case cases[] = {{0.0f, 10.0f, 0.3f, 1.0f / 60.0f},
                          {10.0f, -5.0f, 0.5f, 1.0f / 30.0f},
                          {0.0f, 1.0f, 0.05f, 0.2f},
                          {3.0f, -3.0f, 0.1f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " dt " << c.deltaTime);
        // Multiplying by the direction lets one pair of asserts serve rising and falling cases.
        // Going from 10 to -5 it is -1, so a downward step counts as positive progress.
        const float direction = Mathf::Sign(c.target - c.start);
        float value = c.start;
        float velocity = 0.0f;
        // Even the shortest frame, 1/60 s, adds up to 10 seconds here, over 33 smoothing times of
        // 0.3 s, so what is left of the gap should be negligible.
        for (int frame = 0; frame < 600; ++frame) {
            const float next = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.deltaTime);
            // ASSERT rather than EXPECT, so that one bad frame ends the test instead of reporting
            // hundreds of follow-on failures.
            ASSERT_GE((next - value) * direction, 0.0f) << "moved away at frame " << frame;
            ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-4f);
        EXPECT_NEAR(velocity, 0.0f, 1e-3f);
    }
}

TEST(MathfSmoothDamp, FastApproachStopsAtTheTarget) {
    // Arriving fast enough that the spring alone would carry it 1.7 units past the target.
    float velocity = 50.0f;
    // Exact equality is intended: stopping at the target means returning the target itself. The
    // velocity has to be cleared with it, or the next frame would start by moving away.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, CriticallyDampedTimeline) {
    // x(t) = 1 - (1 + wt) e^(-wt) with w = 2 / smoothTime; the rational decay term tracks it closely.
    float value = 0.0f;
    float velocity = 0.0f;
    const float smoothTime = 0.5f;
    const float dt = 1.0f / 120.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 1.0f, velocity, smoothTime, dt);
    // 60 frames of 1/120 s make 0.5 s, so wt = 2 / 0.5 * 0.5 = 2 and the expected value is 1 -
    // 3e^(-2), about 0.594. The comparison is made mid-flight, where a wrong spring constant
    // shows; near the target it would not.
    const float wt = 2.0f / smoothTime * 0.5f;
    EXPECT_NEAR(value, 1.0f - (1.0f + wt) * std::exp(-wt), 2e-3f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsVelocity) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float maxSpeed = 2.0f;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 600; ++frame) {
        const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, dt, maxSpeed);
        // The speed is measured from the positions, not read from velocity, so the limit has to
        // hold for the real motion. The extra 0.1% absorbs rounding in the subtraction and
        // division.
        ASSERT_LE((next - value) / dt, maxSpeed * 1.001f);
        value = next;
    }
    // Ten seconds at no more than 2 units per second.
    EXPECT_LE(value, 20.0f);
    // The lower bound shows that the limit is reached and held: the 2 units allowed for start-up
    // are one second of travel at full speed.
    EXPECT_GT(value, 18.0f);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeHoldsStill) {
    float velocity = 3.0f;
    // With no time passing, both the value and the incoming velocity must come back unchanged, so
    // that motion resumes at the same speed after a pause.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    // At the target with a paused clock the velocity must stay a number.
    velocity = 0.0f;
    // Working out the velocity as distance over delta time would be 0 / 0 here, and the NaN would
    // carry into later frames.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

}  // namespace
}  // namespace engine
