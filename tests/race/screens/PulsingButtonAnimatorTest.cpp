/*
 * Checks the scale of a pulsing button over time: the range of its swing, the settling after a
 * stop, a restart during the settling, and a changed resting size. The tests step the world by
 * frames or seconds and read the scale after each step. Stopping isn't immediate, so IsStopping
 * stays true until the button is back at rest.
 */
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "tests/TestWorld.h"

namespace {

class Pulsing : public TestWorld {
  protected:
    PulsingButtonAnimator* pulse = nullptr;
    void SetUp() override {
        TestWorld::SetUp();
        engine::ActivationBatch batch;
        auto* canvas = engine::UiBuilder::CreateCanvas("Canvas");
        engine::Button* button =
            engine::UiBuilder::CreateButton("Button", canvas->gameObject(), engine::UiLayout::Full(), "Go");
        pulse = button->gameObject()->AddComponent<PulsingButtonAnimator>();
    }
    float Scale() const { return pulse->transform().localScale->x; }
};

TEST_F(Pulsing, SwingsBetweenRestingSizeAndElevenPerCentMoreEvery2Point2Seconds) {
    RunFrames(1);
    pulse->StartPulsing();
    // Both start outside the possible range, so the first frame replaces them.
    float smallest = 10.0f, largest = 0.0f;
    for (int i = 0; i < 132; ++i) {  // one period at 60 frames per second
        RunFrames(1);
        smallest = std::min(smallest, Scale());
        largest = std::max(largest, Scale());
    }
    EXPECT_NEAR(smallest, 1.0f, 0.01f);
    EXPECT_NEAR(largest, 1.11f, 0.001f);
}

TEST_F(Pulsing, StoppingSettlesBackToTheRestingScaleWithinASecond) {
    RunFrames(1);
    pulse->StartPulsing();
    RunSeconds(1.0);
    pulse->StopPulsing();
    EXPECT_TRUE(pulse->IsStopping());
    // The settling takes up to a second; the extra 0.05 leaves a few frames to spare.
    RunSeconds(1.05);
    EXPECT_FALSE(pulse->IsStopping());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // A further second at rest shows that the pulsing doesn't resume by itself.
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(Pulsing, StartingWhileSettlingSettlesFullyThenPulsesAgain) {
    RunFrames(1);
    pulse->StartPulsing();
    RunSeconds(1.0);
    pulse->StopPulsing();
    RunSeconds(0.3);
    // Comes 0.3 seconds into the settling, which must run to its end before the new pulse begins.
    pulse->StartPulsing();
    bool settled = false, pulsedAgain = false;
    // Two seconds: up to 0.7, or 42 frames, for the rest of the settling, which leaves about 78
    // frames to see the button grow again.
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        if (!pulse->IsStopping() && !settled) {
            settled = true;
            EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the settle ends at the resting size";
        }
        if (settled && Scale() > 1.01f) pulsedAgain = true;
        // Until it has settled, the button must not jump above the peak of the swing.
        if (!settled) {
            EXPECT_LE(Scale(), 1.11f);
        }
    }
    EXPECT_TRUE(settled);
    EXPECT_TRUE(pulsedAgain);
}

TEST_F(Pulsing, StoppingAnIdleAnimatorDoesNothing) {
    RunFrames(1);
    pulse->StopPulsing();
    EXPECT_FALSE(pulse->IsStopping());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(Pulsing, AnOverrideSizeBecomesTheRestingScale) {
    RunFrames(1);
    pulse->SetOverrideSize(0.8f);
    pulse->StartPulsing();
    RunSeconds(1.0);
    pulse->StopPulsing();
    RunSeconds(1.1);
    // It settles at 0.8 and not at 1, so the override has replaced the resting scale instead of
    // only changing the current one.
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
}

}  // namespace
