// A whole race from a new save with a game controller alone, plugged into
// SDL's virtual joystick and read through the window's own input.
#include <gtest/gtest.h>

#include <memory>

#include "app/window/PadRumble.h"
#include "engine/audio/Haptics.h"
#include "engine/input/SdlInput.h"
#include "engine/storage/DataReader.h"
#include "tests/engine/input/SdlVirtualPad.h"
#include "tests/race/RaceByControls.h"

namespace {

using engine::KeyCode;
using Pad = SdlVirtualPad::Button;

// Plays the race's controls on the virtual pad. Each action is turned into pad state and then seen
// by the game when a frame runs, so the pad must outlive these hands, which hold only a reference
// to it.
class PadHands : public RaceByControls::Controls {
  public:
    explicit PadHands(SdlVirtualPad& pad) : pad_(pad) {}
    bool Press(engine::Button* button) override {
        // The walk is expressed in keys; each one is translated to a pad button and tapped.
        const bool pressed = WalkTheRingTo(button, [this](KeyCode key) { Tap(ButtonFor(key)); });
        engine::Application::RunFrame(1.0f / 60.0f);
        return pressed;
    }
    void Back() override { Tap(Pad::B); }
    void Steer(int direction) override { pad_.Stick(static_cast<float>(direction)); }
    void Tap(Pad button) {
        // Press and release each get a frame of their own. Set back to back, the button would
        // already be up when the next frame ran.
        pad_.Set(button, true);
        engine::Application::RunFrame(1.0f / 60.0f);
        pad_.Set(button, false);
        engine::Application::RunFrame(1.0f / 60.0f);
    }

  private:
    static Pad ButtonFor(KeyCode key) {
        switch (key) {
            case KeyCode::UpArrow:
                return Pad::DpadUp;
            case KeyCode::DownArrow:
                return Pad::DpadDown;
            case KeyCode::LeftArrow:
                return Pad::DpadLeft;
            case KeyCode::RightArrow:
                return Pad::DpadRight;
            // Any key other than the four arrows presses A.
            default:
                return Pad::A;
        }
    }
    SdlVirtualPad& pad_;
};

class GamepadRace : public RaceByControls {
  protected:
    std::unique_ptr<engine::SdlInput> sdl;
    std::unique_ptr<PadRumble> rumble;

    void SetUp() override {
        RaceByControls::SetUp();
        sdl = std::make_unique<engine::SdlInput>();
        engine::Input::SetBackend(sdl.get());
        // The rumble is given the input object by reference, so sdl is created first and TearDown
        // destroys the rumble first. The backend pointer is cleared before sdl goes, so it never
        // dangles.
        rumble =
            std::make_unique<PadRumble>(*sdl, engine::DataReader::Open("Display.json").Object("padRumble"));
    }
    void TearDown() override {
        rumble.reset();
        engine::Input::SetBackend(nullptr);
        sdl.reset();
        RaceByControls::TearDown();
    }
};

TEST_F(GamepadRace, AControllerAloneTakesANewPlayerThroughARaceAndBack) {
    SdlVirtualPad pad;
    PadHands hands(pad);
    ToTheStartScreen(hands);
    const RaceSeen seen = RaceToTheFinish(hands);
    EXPECT_EQ(seen.hint, "Push the left stick or the d-pad to steer");
    EXPECT_GT(seen.framesHeld, 100) << "the boosters ahead were steered to";
    // The tolerance works both ways: with 150 frames held, 148 to 152 steered ones pass, so both
    // lost and stray steering fail.
    EXPECT_NEAR(seen.framesSteered, seen.framesHeld, 2) << "the stick steers, and nothing else does";
    EXPECT_GT(seen.movedAsHeld, 1.0f) << "the stick moves the racer its way";
    EXPECT_FALSE(pad.Rumbles().empty()) << "the race's haptics (a booster, a bump) shake the controller";
    BackToTheStart(hands);
}

TEST_F(GamepadRace, StartPausesAndPullingTheControllerOutPausesTheRace) {
    // Held by pointer so that it can be destroyed in mid-race, which stands for pulling the plug.
    auto pad = std::make_unique<SdlVirtualPad>();
    PadHands hands(*pad);
    ToTheStartScreen(hands);
    ASSERT_TRUE(hands.Press(Named("StartButton")));
    ASSERT_TRUE(InState(GameState::Race));
    Settle();
    hands.Tap(Pad::Start);
    EXPECT_TRUE(Game()->IsGamePaused());
    hands.Tap(Pad::Start);
    EXPECT_FALSE(Game()->IsGamePaused());
    // The stick is still pushed when the controller goes.
    hands.Steer(1);
    Settle(10);
    // From here hands refers to a destroyed pad and must not be used; the second pad gets its own
    // PadHands.
    pad.reset();
    Frame();
    EXPECT_TRUE(Game()->IsGamePaused()) << "the race waits for the player whose controller went";
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::Pause);

    SdlVirtualPad again;
    PadHands newHands(again);
    Settle(5);
    // B closes the pause popup, and the race goes on with it.
    newHands.Back();
    EXPECT_FALSE(Game()->IsGamePaused()) << "a controller plugged in again takes the race on";
}

}  // namespace
