#include "engine/math/ColorVision.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ColorVision;
using Deficiency = engine::ColorVision::Deficiency;

// Pairs and differences from Sharma, Wu and Dalal's CIEDE2000 test data: the hue and chroma
// corrections, a hue difference across 0 degrees, and large differences.
TEST(ColorVision, DeltaE2000MatchesThePublishedTestData) {
    const struct {
        ColorVision::Lab x, y;
        float expected;
    } pairs[] = {
        {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
        {{50.0f, 3.1571f, -77.2803f}, {50.0f, 0.0f, -82.7485f}, 2.8615f},
        {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
        {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0009f}, 7.1792f},
        {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
        {{50.0f, 2.5f, 0.0f}, {61.0f, -5.0f, 29.0f}, 22.8977f},
        {{50.0f, 2.5f, 0.0f}, {56.0f, -27.0f, -3.0f}, 31.9030f},
        {{50.0f, 2.5f, 0.0f}, {58.0f, 24.0f, 15.0f}, 19.4535f},
        {{2.0776f, 0.0795f, -1.1350f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
    };
    for (const auto& p : pairs) {
        EXPECT_NEAR(ColorVision::DeltaE2000(p.x, p.y), p.expected, 2e-4f)
            << p.x.L << " " << p.x.a << " " << p.x.b;
        EXPECT_NEAR(ColorVision::DeltaE2000(p.y, p.x), p.expected, 2e-4f) << "either way round";
    }
}

TEST(ColorVision, ScreenColoursBecomeLabUnderD65) {
    const struct {
        Color color;
        float L, a, b;
    } cases[] = {{Color::white, 100.0f, 0.0f, 0.0f},
                 {Color::black, 0.0f, 0.0f, 0.0f},
                 {Color(1, 0, 0), 53.2408f, 80.0925f, 67.2032f},
                 {Color(0, 0, 1), 32.2970f, 79.1875f, -107.8602f}};
    for (const auto& c : cases) {
        const ColorVision::Lab lab = ColorVision::ToLab(c.color);
        EXPECT_NEAR(lab.L, c.L, 0.01f);
        EXPECT_NEAR(lab.a, c.a, 0.02f);
        EXPECT_NEAR(lab.b, c.b, 0.02f);
    }
}

TEST(ColorVision, EachDeficiencyLosesItsOwnAxis) {
    // Greys stay grey for every eye: the rows of each matrix sum to one.
    for (Deficiency d : {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia}) {
        const Color grey = ColorVision::Simulate(Color(0.5f, 0.5f, 0.5f), d);
        EXPECT_NEAR(grey.r, 0.5f, 2e-3f);
        EXPECT_NEAR(grey.g, 0.5f, 2e-3f);
        EXPECT_NEAR(grey.b, 0.5f, 2e-3f);
    }
    // Red and green, far apart for most eyes, nearly meet without the red or the green cones; blue and
    // green stay apart for those eyes, and come close without the blue ones.
    const Color red(0.85f, 0.25f, 0.2f), green(0.35f, 0.55f, 0.15f), blue(0.1f, 0.45f, 0.85f),
        teal(0.1f, 0.6f, 0.55f);
    EXPECT_GT(ColorVision::DeltaE2000(red, green), 30.0f);
    EXPECT_LT(ColorVision::DeltaE2000(ColorVision::Simulate(red, Deficiency::Deuteranopia),
                                      ColorVision::Simulate(green, Deficiency::Deuteranopia)),
              15.0f);
    EXPECT_LT(ColorVision::DeltaE2000(ColorVision::Simulate(red, Deficiency::Protanopia),
                                      ColorVision::Simulate(green, Deficiency::Protanopia)),
              15.0f);
    EXPECT_GT(ColorVision::DeltaE2000(ColorVision::Simulate(blue, Deficiency::Deuteranopia),
                                      ColorVision::Simulate(teal, Deficiency::Deuteranopia)),
              ColorVision::DeltaE2000(ColorVision::Simulate(blue, Deficiency::Tritanopia),
                                      ColorVision::Simulate(teal, Deficiency::Tritanopia)));
    // Pure red without red cones: the matrix's first column, in linear light.
    const Color protanRed = ColorVision::Simulate(Color(1, 0, 0), Deficiency::Protanopia);
    EXPECT_NEAR(protanRed.r, 0.4271f, 2e-3f);  // 0.152286 on the screen's curve
    EXPECT_NEAR(protanRed.b, 0.0f, 1e-6f) << "held to the screen";
}

TEST(ColorVision, ContrastRatioRunsFromOneForTheSameColourToTwentyOneForBlackOnWhite) {
    EXPECT_NEAR(ColorVision::ContrastRatio(Color::white, Color::black), 21.0f, 1e-3f);
    EXPECT_NEAR(ColorVision::ContrastRatio(Color::black, Color::white), 21.0f, 1e-3f) << "either way round";
    EXPECT_NEAR(ColorVision::ContrastRatio(Color(0.3f, 0.6f, 0.9f), Color(0.3f, 0.6f, 0.9f)), 1.0f, 1e-6f);
    // Mid grey (#777777) on white: the published 4.48.
    EXPECT_NEAR(ColorVision::ContrastRatio(Color(0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f), Color::white),
                4.48f, 0.01f);
    // Orange on yellow hardly reads; dark brown on the same yellow does.
    const Color yellow(1.0f, 0.8f, 0.2f);
    EXPECT_LT(ColorVision::ContrastRatio(Color(1.0f, 0.5f, 0.12f), yellow), 2.0f);
    EXPECT_GT(ColorVision::ContrastRatio(Color(0.35f, 0.15f, 0.0f), yellow), 7.0f);
}

}  // namespace
