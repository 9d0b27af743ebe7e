#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// A mix of every kind of draw, so that determinism covers all of them.
std::vector<float> Draws(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::Value());
        const Vector2 c = Random::InsideUnitCircle();
        out.push_back(c.x);
        out.push_back(c.y);
        const Vector3 s = Random::OnUnitSphere();
        out.push_back(s.z);
    }
    return out;
}

TEST(RandomState, SameSeedSameSequenceOtherSeedDiffers) {
    Random::InitState(42);
    const std::vector<float> first = Draws(200);
    Random::InitState(42);
    const std::vector<float> second = Draws(200);
    Random::InitState(43);
    const std::vector<float> other = Draws(200);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST(RandomState, KnownSequenceOnEveryPlatform) {
    // Computed independently of this code from the documented algorithm (murmur3-finalised seed
    // words, xorshift128, multiply-shift range); a change here changes every seeded game.
    Random::InitState(12345);
    const int expected[] = {271272, 389783, 650800, 9390, 839340, 951481};
    for (int value : expected)
        EXPECT_EQ(Random::Range(0, 1000000), value);
}

TEST(RandomState, GetAndSetStateReplay) {
    Random::InitState(7);
    Draws(3);
    const Random::State saved = Random::GetState();
    const std::vector<float> first = Draws(50);
    Random::SetState(saved);
    EXPECT_EQ(Draws(50), first);
}

TEST(RandomState, AllZeroStateIsNotStuck) {
    Random::SetState({0, 0, 0, 0});
    std::map<int, int> seen;
    for (int i = 0; i < 100; ++i)
        ++seen[Random::Range(0, 1000)];
    EXPECT_GT(seen.size(), 50u);
}

TEST(RandomRange, IntExcludesMaxAndIncludesMin) {
    Random::InitState(2024);
    struct Case {
        int min, max, low, high;  // expected values are low..high inclusive
    };
    const Case cases[] = {{0, 4, 0, 3}, {-3, 2, -3, 1}, {5, 2, 3, 5}, {-1, -4, -3, -1}, {10, 11, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        std::map<int, int> counts;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i)
            ++counts[Random::Range(c.min, c.max)];
        EXPECT_EQ(counts.begin()->first, c.low);
        EXPECT_EQ(counts.rbegin()->first, c.high);
        const int buckets = c.high - c.low + 1;
        EXPECT_EQ(static_cast<int>(counts.size()), buckets);
        for (const auto& [value, count] : counts)
            EXPECT_NEAR(count, draws / buckets, draws / buckets * 0.1);
    }
    EXPECT_EQ(Random::Range(7, 7), 7);
}

TEST(RandomRange, IntFullSpanDoesNotOverflow) {
    Random::InitState(99);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int up = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(up, INT_MAX);
        const int down = Random::Range(INT_MAX, INT_MIN);
        EXPECT_GT(down, INT_MIN);
        negative = negative || up < 0;
        positive = positive || up > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomRange, FloatIncludesBothEnds) {
    // xorshift128 returns the new w, which is w ^ (w >> 19) ^ t ^ (t >> 8) with t from x; x = 0 and
    // these w give a next raw draw of all ones and of all zeros, the extremes of Value().
    const Random::State toAllOnes{0, 1, 1, 0xFFFFE000u};
    const Random::State toAllZeros{0, 1, 1, 0};
    Random::SetState(toAllOnes);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::SetState(toAllZeros);
    EXPECT_EQ(Random::Value(), 0.0f);

    struct Case {
        float min, max;
    };
    for (const Case& c : {Case{-2.0f, 3.0f}, Case{3.0f, -2.0f}, Case{0.1f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        Random::SetState(toAllZeros);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
        Random::SetState(toAllOnes);
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
    }
}

TEST(RandomRange, FloatStaysInsideAndIsUniform) {
    Random::InitState(5);
    double sum = 0.0;
    int lowerFifth = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        sum += v;
        lowerFifth += v < -1.0f;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.05);
    EXPECT_NEAR(lowerFifth, draws / 5, draws / 50);
}

TEST(RandomGeometry, InsideUnitCircleFillsTheDisc) {
    Random::InitState(11);
    const int draws = 20000;
    int inner = 0;
    int quadrants[4] = {};
    for (int i = 0; i < draws; ++i) {
        const Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        inner += p.SqrMagnitude() < 0.25f;
        ++quadrants[(p.x < 0.0f) * 2 + (p.y < 0.0f)];
    }
    // Uniform by area: a quarter of the points lie within radius 0.5.
    EXPECT_NEAR(inner, draws / 4, draws / 40);
    for (int q : quadrants)
        EXPECT_NEAR(q, draws / 4, draws / 40);
}

TEST(RandomGeometry, OnUnitSphereIsUnitAndBalanced) {
    Random::InitState(13);
    const int draws = 20000;
    Vector3 sum;
    int upperCap = 0;
    for (int i = 0; i < draws; ++i) {
        const Vector3 p = Random::OnUnitSphere();
        ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
        sum += p;
        upperCap += p.y > 0.5f;
    }
    EXPECT_LT((sum / static_cast<float>(draws)).Magnitude(), 0.03f);
    // Uniform on the sphere: the cap above y = 0.5 holds a quarter of the area.
    EXPECT_NEAR(upperCap, draws / 4, draws / 40);
}

}  // namespace
}  // namespace engine
