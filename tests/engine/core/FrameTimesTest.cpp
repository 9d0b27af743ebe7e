#include "engine/core/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

engine::FrameTimes Of(const std::vector<double>& ms) {
    engine::FrameTimes times;
    for (double m : ms)
        times.Add(m);
    return times;
}

TEST(FrameTimesTest, PercentilesTakeTheNearestRank) {
    // Out of order on purpose: the figures must not depend on the order frames came in.
    const engine::FrameTimes times = Of({5, 1, 4, 2, 3, 10, 9, 8, 7, 6});
    struct Case {
        double share, expected;
    } cases[] = {{0.0, 1}, {0.1, 1}, {0.11, 2}, {0.5, 5}, {0.51, 6}, {0.99, 10}, {1.0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(times.Percentile(c.share), c.expected) << "share " << c.share;
}

TEST(FrameTimesTest, OneSlowFrameMovesTheMeanAndTheTailButNotTheMedian) {
    // A hundred frames of 4 ms and one of 104 ms: a median-only report would hide the stall.
    std::vector<double> ms(100, 4.0);
    ms.push_back(104.0);
    const engine::FrameTimes times = Of(ms);
    EXPECT_DOUBLE_EQ(times.Percentile(0.5), 4.0);
    EXPECT_DOUBLE_EQ(times.Mean(), 504.0 / 101.0);
    EXPECT_DOUBLE_EQ(times.Fps(), 1000.0 * 101.0 / 504.0);
    EXPECT_DOUBLE_EQ(times.Percentile(1.0), 104.0);
    EXPECT_DOUBLE_EQ(times.Max(), 104.0);
}

TEST(FrameTimesTest, NoFramesReportZeroes) {
    const engine::FrameTimes times;
    EXPECT_EQ(times.Mean(), 0.0);
    EXPECT_EQ(times.Percentile(0.99), 0.0);
    EXPECT_EQ(times.Fps(), 0.0);
    EXPECT_EQ(times.Max(), 0.0);
}

}  // namespace
