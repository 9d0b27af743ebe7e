/*
 * Checks AnimationCurve against values worked out by hand: Hermite interpolation between keys,
 * held values outside them, and key editing. Evaluate has to pick the segment around a time and
 * scale its tangents by the segment length, and its held ends must follow each AddKey and
 * RemoveKey. Exact comparison is used where a key's own value must come back, and a tolerant one
 * where arithmetic lies in between.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct Sample {
    float time;
    float expected;
};

TEST(CurveEvaluate, HermiteBetweenKeys) {
    // Worked by hand with h00..h11 at s = 1/4, 1/2, 3/4 and segment length h = 2.
    const AnimationCurve curve{Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 4.0f, 3.0f, 0.0f)};
    // At time 0.5, s is 1/4: the out tangent 1 adds 2 * 0.140625, the value 4 adds 4 * 0.15625,
    // and the in tangent 3 takes away 6 * 0.046875, which leaves 0.625.
    for (const Sample& s : {Sample{0.5f, 0.625f}, Sample{1.0f, 1.5f}, Sample{1.5f, 2.625f}}) {
        SCOPED_TRACE(s.time);
        EXPECT_FLOAT_EQ(curve.Evaluate(s.time), s.expected);
    }
}

TEST(CurveEvaluate, TangentsAreSlopesPerUnitTime) {
    // With the derivative of t^3 as tangents, a Hermite segment is exactly t^3, which only holds if
    // the tangents are scaled by the segment length (here 2, starting at 1).
    const AnimationCurve cube{Keyframe(1.0f, 1.0f, 3.0f, 3.0f), Keyframe(3.0f, 27.0f, 27.0f, 27.0f)};
    // At time 2 the scaled tangents give 14 + 0.75 - 6.75 = 8; unscaled they would give 14 + 0.375
    // - 3.375 = 11.
    for (const Sample& s : {Sample{1.5f, 3.375f}, Sample{2.0f, 8.0f}, Sample{2.5f, 15.625f}}) {
        SCOPED_TRACE(s.time);
        EXPECT_FLOAT_EQ(cube.Evaluate(s.time), s.expected);
    }
}

TEST(CurveEvaluate, HoldsEndValuesOutsideTheKeys) {
    // The outer tangents are steep on purpose: a curve that went on along its slope would miss the
    // held values by far at -100 or 1e9.
    const AnimationCurve curve{Keyframe(1.0f, 2.0f, 5.0f, 5.0f), Keyframe(3.0f, -1.0f, 5.0f, 5.0f)};
    for (const Sample& s : {Sample{-100.0f, 2.0f}, Sample{0.999f, 2.0f}, Sample{1.0f, 2.0f},
                            Sample{3.0f, -1.0f}, Sample{3.001f, -1.0f}, Sample{1e9f, -1.0f}}) {
        SCOPED_TRACE(s.time);
        EXPECT_EQ(curve.Evaluate(s.time), s.expected);
    }
}

TEST(CurveEvaluate, EmptySingleAndSegmentChoice) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    // With one key there is no segment, so its tangents have no effect and its value holds at any
    // of these times.
    const AnimationCurve single{Keyframe(2.0f, 7.0f, 1.0f, 1.0f)};
    EXPECT_EQ(single.Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 7.0f);

    // Flat tangents: segment midpoints are the average of their two keys.
    const AnimationCurve steps{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(3.0f, 4.0f)};
    // Time 1 is shared by both segments and must give the key's own 10.
    for (const Sample& s : {Sample{0.5f, 5.0f}, Sample{1.0f, 10.0f}, Sample{2.0f, 7.0f}}) {
        SCOPED_TRACE(s.time);
        EXPECT_FLOAT_EQ(steps.Evaluate(s.time), s.expected);
    }
}

TEST(CurveEvaluate, EachTimeFindsItsOwnSegmentAmongManyKeys) {
    // Flat tangents: at a key its value, half-way between two keys their average.
    const float values[] = {0.0f, 4.0f, -2.0f, 10.0f, 6.0f, 1.0f, 3.0f};
    AnimationCurve curve;
    // Keys at 0, 1, 4, 9, 16, 25 and 36 make each segment longer than the one before, so a segment
    // guessed from even spacing would be wrong.
    for (int i = 0; i < 7; ++i)
        curve.AddKey(static_cast<float>(i * i), values[i]);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const float t0 = static_cast<float>(i * i), t1 = static_cast<float>((i + 1) * (i + 1));
        EXPECT_EQ(curve.Evaluate(t0), values[i]);
        // For i = 2 the keys lie at 4 and 9, so time 6.5 must give (-2 + 10) / 2 = 4.
        EXPECT_FLOAT_EQ(curve.Evaluate(0.5f * (t0 + t1)), 0.5f * (values[i] + values[i + 1]));
        EXPECT_EQ(curve.Evaluate(t1), values[i + 1]);
    }
}

TEST(CurveEvaluate, InfiniteTangentHoldsTheKey) {
    // The infinite value is the first key's out tangent. It turns the segment into a step: 1 holds
    // up to time 1, where 5 takes over.
    const AnimationCurve stepped{Keyframe(0.0f, 1.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 5.0f)};
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(CurveKeys, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index at which the key lands, so adding time 0 after time 2 gives 0
    // again.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(5.0f, 50.0f), 3);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);  // time already taken
    ASSERT_EQ(curve.Length(), 4);
    const float times[] = {0.0f, 1.0f, 2.0f, 5.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(curve.Keys()[i].time, times[i]);
    // The refused key at time 1 has not replaced the value 10 with 99.
    EXPECT_EQ(curve.Keys()[1].value, 10.0f);

    curve.RemoveKey(0);
    EXPECT_EQ(curve.Keys().front().time, 1.0f);

    // The constructor sorts its keys too.
    const AnimationCurve unordered{Keyframe(3.0f, 3.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)};
    EXPECT_EQ(unordered.Keys()[0].time, 1.0f);
    EXPECT_EQ(unordered.Keys()[2].time, 3.0f);
}

TEST(CurveKeys, HeldEndsFollowEveryEdit) {
    // Before, past and at each end after each edit: the held values must be the keys' of that moment.
    AnimationCurve curve;
    // Needs at least one key, because it reads front() and back(). A NaN time is expected to give
    // the first key's value.
    const auto expectEnds = [&curve](float first, float last) {
        EXPECT_EQ(curve.Evaluate(-1e9f), first);
        EXPECT_EQ(curve.Evaluate(curve.Keys().front().time), first);
        EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), first);
        EXPECT_EQ(curve.Evaluate(curve.Keys().back().time), last);
        EXPECT_EQ(curve.Evaluate(1e9f), last);
    };
    curve.AddKey(1.0f, 10.0f);
    expectEnds(10.0f, 10.0f);
    curve.AddKey(3.0f, 30.0f);
    expectEnds(10.0f, 30.0f);
    curve.AddKey(0.0f, -5.0f);
    expectEnds(-5.0f, 30.0f);
    // The keys are now at 0, 1 and 3; dropping the last makes 10 the end value.
    curve.RemoveKey(2);
    expectEnds(-5.0f, 10.0f);
    curve.RemoveKey(0);
    expectEnds(10.0f, 10.0f);
    curve.RemoveKey(0);
    // An empty curve gives 0, not the value last held; expectEnds cannot be used without keys.
    EXPECT_EQ(curve.Evaluate(1e9f), 0.0f);

    // A copy holds its own ends; editing the original leaves them.
    curve.AddKey(2.0f, 4.0f);
    const AnimationCurve copy = curve;
    curve.AddKey(5.0f, 9.0f);
    EXPECT_EQ(copy.Evaluate(6.0f), 4.0f);
    EXPECT_EQ(curve.Evaluate(6.0f), 9.0f);
}

TEST(CurveFactories, LinearAndConstant) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 4.0f);
    // The slope is 4 / 2 = 2 per unit of time, so 2.75 gives 1.75 * 2 = 3.5. Times 0 and 10 lie
    // outside and hold the ends.
    for (const Sample& s : {Sample{0.0f, 0.0f}, Sample{1.5f, 1.0f}, Sample{2.0f, 2.0f}, Sample{2.75f, 3.5f},
                            Sample{10.0f, 4.0f}}) {
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(line.Evaluate(s.time), s.expected, 1e-6f);
    }
    // Equal start and end times leave no segment to span, so a single key results.
    EXPECT_EQ(AnimationCurve::Linear(2.0f, 6.0f, 2.0f, 9.0f).Length(), 1);

    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 5.0f);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_EQ(flat.Evaluate(t), 5.0f);
}

}  // namespace
}  // namespace engine
