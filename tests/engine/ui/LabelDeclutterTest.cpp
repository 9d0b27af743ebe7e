/*
 * Runs lists of labels through LabelDeclutter::Arrange frame by frame and checks the opacity it
 * writes into each label. The declutter object remembers opacities by id between calls, so a
 * caller may rebuild its list each frame and fades still carry on. The tests cover scenes that
 * have come to rest, labels in constant motion, and a single pair followed through fading out,
 * fading in and being left out.
 */
#include "engine/ui/LabelDeclutter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using engine::LabelDeclutter;
using engine::Rect;

// One step of the simulated clock. With a fade time of 0.2 seconds, an opacity changes by (1/60) /
// 0.2, about 0.083, per call.
constexpr float kFrame = 1.0f / 60.0f;

// Boxes are all 100 by 30, so two labels on the same y overlap when their x values differ by less
// than 100. Opacity starts at 0 and is filled in by Arrange.
LabelDeclutter::Label At(int id, float x, float y, float distance) {
    return {id, Rect(x, y, 100.0f, 30.0f), distance, 0.0f};
}

// Opacities by id once a still scene has settled.
std::map<int, float> Settle(LabelDeclutter& declutter, std::vector<LabelDeclutter::Label> labels) {
    // These 120 frames are two seconds, many times the 0.2 second fade. The list is a copy, so the
    // caller's labels keep their old opacities while the declutter itself moves on.
    for (int frame = 0; frame < 120; ++frame)
        declutter.Arrange(labels, kFrame);
    std::map<int, float> opacity;
    for (const auto& label : labels)
        opacity[label.id] = label.opacity;
    return opacity;
}

TEST(LabelDeclutterTest, StillScenesShowTheNearestFewThatCoverNothingShown) {
    // In the chain case the boxes span 0 to 100, 80 to 180 and 160 to 260: the second loses to the
    // nearer first, and the third, clear of the first, then shows. In the gap cases the boxes are
    // 3 apart, which is covering for a gap of 4 but not for 2.
    struct Case {
        const char* what;
        int maxShown;
        float gap;
        std::vector<LabelDeclutter::Label> labels;
        std::map<int, float> expected;
    } cases[] = {
        {"of two covering labels the nearer shows",
         3,
         0.0f,
         {At(1, 0, 0, 20), At(2, 50, 10, 10)},
         {{1, 0.0f}, {2, 1.0f}}},
        {"and the other way round", 3, 0.0f, {At(1, 0, 0, 10), At(2, 50, 10, 20)}, {{1, 1.0f}, {2, 0.0f}}},
        {"apart, only the nearest few",
         3,
         0.0f,
         {At(1, 0, 0, 40), At(2, 0, 100, 10), At(3, 0, 200, 30), At(4, 0, 300, 20)},
         {{1, 0.0f}, {2, 1.0f}, {3, 1.0f}, {4, 1.0f}}},
        {"a chain: the middle one gives way, both ends show",
         3,
         0.0f,
         {At(1, 0, 0, 10), At(2, 80, 0, 20), At(3, 160, 0, 30)},
         {{1, 1.0f}, {2, 0.0f}, {3, 1.0f}}},
        {"a hidden label takes no place",
         2,
         0.0f,
         {At(1, 0, 0, 10), At(2, 50, 0, 20), At(3, 0, 100, 30)},
         {{1, 1.0f}, {2, 0.0f}, {3, 1.0f}}},
        {"closer than the gap counts as covering",
         3,
         4.0f,
         {At(1, 0, 0, 10), At(2, 103, 0, 20)},
         {{1, 1.0f}, {2, 0.0f}}},
        {"farther than the gap does not",
         3,
         2.0f,
         {At(1, 0, 0, 10), At(2, 103, 0, 20)},
         {{1, 1.0f}, {2, 1.0f}}},
        {"equal distances settle by id",
         3,
         0.0f,
         {At(7, 0, 0, 10), At(3, 50, 0, 10)},
         {{3, 1.0f}, {7, 0.0f}}},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps remembered opacities of equal ids from leaking into the
        // next one. Exact comparison works because settled fades end at exactly 0 or 1.
        LabelDeclutter declutter({c.maxShown, 0.2f, c.gap});
        EXPECT_EQ(Settle(declutter, c.labels), c.expected) << c.what;
    }
}

TEST(LabelDeclutterTest, MovingLabelsNeverGrowVisibleOverEachOther) {
    // A dozen labels drifting through each other, the way a pack of racers passes on the screen.
    const int maxShown = 4;
    LabelDeclutter declutter({maxShown, 0.15f, 2.0f});
    std::map<int, float> before;
    int overlapFrames = 0, coveredShown = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        const float t = static_cast<float>(frame) * kFrame;
        std::vector<LabelDeclutter::Label> labels;
        // Speeds and phases differ by id, so x wanders between 20 and 380, y between 180 and 420,
        // and the order by distance keeps changing. The labels are rebuilt with opacity 0 each
        // frame, so any continuity comes from the declutter's memory.
        for (int id = 1; id <= 12; ++id) {
            const float k = static_cast<float>(id);
            labels.push_back(At(id, 200.0f + 180.0f * std::sin(t * 0.7f * (1.0f + 0.13f * k) + k),
                                300.0f + 120.0f * std::cos(t * 0.5f * (1.0f + 0.07f * k) + 2.0f * k),
                                10.0f + 5.0f * k + 20.0f * std::sin(t + k)));
        }
        declutter.Arrange(labels, kFrame);
        int steady = 0;
        for (const auto& a : labels) {
            const float was = before.count(a.id) ? before[a.id] : 0.0f;
            ASSERT_GE(a.opacity, 0.0f);
            ASSERT_LE(a.opacity, 1.0f);
            // Counts labels that are visible and not fading out. Those still fading are left out,
            // as they may overlap the change to a new set.
            if (a.opacity > 0.0f && a.opacity >= was) ++steady;
            for (const auto& b : labels) {
                // Comparing ids in one direction visits each pair once and skips a label paired
                // with itself.
                if (a.id >= b.id || !declutter.Cover(a.box, b.box) || a.opacity <= 0.0f || b.opacity <= 0.0f)
                    continue;
                ++overlapFrames;
                // Two visible labels over each other: only while one of them fades away, and the
                // other waits for it.
                const float bWas = before.count(b.id) ? before[b.id] : 0.0f;
                ASSERT_TRUE(a.opacity < was || b.opacity < bWas) << "frame " << frame;
                ASSERT_FALSE(a.opacity > was || b.opacity > bWas) << "frame " << frame;
            }
        }
        if (steady > maxShown) ++coveredShown;
        // The old values are replaced only after every pair has been compared, since the checks
        // above need the previous frame for both labels.
        for (const auto& a : labels)
            before[a.id] = a.opacity;
    }
    EXPECT_EQ(coveredShown, 0) << "frames with more than the few labels shown and not fading";
    // The walk is not trivial: labels do meet, and give way.
    EXPECT_GT(overlapFrames, 0);
}

TEST(LabelDeclutterTest, ALabelGivesWayAndComesBackWhenFreed) {
    // The limit of 3 is above the two labels used, so only overlap can hide one here.
    LabelDeclutter declutter({3, 0.2f, 0.0f});
    std::vector<LabelDeclutter::Label> labels{At(1, 0, 0, 10), At(2, 40, 0, 20)};
    declutter.Arrange(labels, kFrame);
    EXPECT_NEAR(labels[0].opacity, kFrame / 0.2f, 1e-6) << "a new label fades in";
    EXPECT_EQ(labels[1].opacity, 0.0f);
    EXPECT_EQ(Settle(declutter, labels), (std::map<int, float>{{1, 1.0f}, {2, 0.0f}}));
    // The near one moves off: the far one is free and fades in, not at once.
    labels[0].box.y = 200.0f;
    declutter.Arrange(labels, kFrame);
    EXPECT_GT(labels[1].opacity, 0.0f);
    EXPECT_LT(labels[1].opacity, 1.0f);
    EXPECT_EQ(Settle(declutter, labels), (std::map<int, float>{{1, 1.0f}, {2, 1.0f}}));
    // Brought back together, the farther fades out while the nearer stays.
    labels[0].box.y = 0.0f;
    declutter.Arrange(labels, kFrame);
    EXPECT_EQ(labels[0].opacity, 1.0f);
    EXPECT_LT(labels[1].opacity, 1.0f);
    EXPECT_EQ(Settle(declutter, labels), (std::map<int, float>{{1, 1.0f}, {2, 0.0f}}));
    // A label left out for a frame is forgotten: it comes back unseen.
    std::vector<LabelDeclutter::Label> one{labels[0]};
    declutter.Arrange(one, kFrame);
    // At y 400 the label is clear of the other one, so its opacity is held back only by the fade:
    // one step from 0.
    labels[1].box.y = 400.0f;
    declutter.Arrange(labels, kFrame);
    EXPECT_NEAR(labels[1].opacity, kFrame / 0.2f, 1e-6);
}

}  // namespace
