// Game controllers through SDL's controller layer, driven by SDL's virtual
// joystick: what a player's pad sends reaches the engine's input.
#include "engine/input/SdlInput.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/EngineTestWorld.h"
#include "tests/engine/input/SdlVirtualPad.h"

namespace {

using engine::Input;
using engine::KeyCode;
using Pad = SdlVirtualPad::Button;

// Runs the engine on a real SdlInput. The pads are locals of the test bodies, so they are plugged
// in after SetUp has made it and pulled out before TearDown lets it go.
class Controller : public EngineTestWorld {
  protected:
    std::unique_ptr<engine::SdlInput> sdl;

    void SetUp() override {
        EngineTestWorld::SetUp();
        sdl = std::make_unique<engine::SdlInput>();
        Input::SetBackend(sdl.get());
    }
    void TearDown() override {
        // Input lets go of the backend before it is destroyed, the reverse of SetUp.
        Input::SetBackend(nullptr);
        sdl.reset();
        EngineTestWorld::TearDown();
    }
};

TEST_F(Controller, ButtonsArriveAsTheKeysTheyStandForAndTheStickAsTheStick) {
    SdlVirtualPad pad;
    RunFrames(1);
    ASSERT_EQ(Input::gamepadCount(), 1) << "plugged in while the game runs";
    EXPECT_EQ(sdl->OpenControllers(), 1);
    const struct {
        Pad button;
        KeyCode key;
    } buttons[] = {{Pad::A, KeyCode::Return},
                   {Pad::B, KeyCode::Escape},
                   {Pad::Start, KeyCode::Pause},
                   {Pad::DpadUp, KeyCode::UpArrow},
                   {Pad::DpadDown, KeyCode::DownArrow},
                   {Pad::DpadLeft, KeyCode::LeftArrow},
                   {Pad::DpadRight, KeyCode::RightArrow}};
    // Three frames a button: down in the first, held in the second, up in the third. Letting go
    // before the next row keeps the buttons from overlapping.
    for (const auto& b : buttons) {
        pad.Set(b.button, true);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(b.key)) << static_cast<int>(b.key);
        EXPECT_EQ(Input::lastDevice(), engine::InputDevice::Gamepad);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKey(b.key)) << "held";
        pad.Set(b.button, false);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyUp(b.key));
    }
    pad.Stick(0.5f, -1.0f);
    RunFrames(1);
    // The pad sends whole steps: 0.5 * 32767 is cut to 16383, which reads back as about 0.49998,
    // hence the tolerance.
    EXPECT_NEAR(Input::gamepadStick().x, 0.5f, 1e-3f);
    EXPECT_NEAR(Input::gamepadStick().y, -1.0f, 1e-3f) << "pushed down reads negative, like the screen";
}

TEST_F(Controller, PullingItOutLetsGoOfEverythingAndANewOneIsTakenUp) {
    // Held by pointer so that it can be pulled out in mid-test, with a button and the stick still
    // pushed.
    auto pad = std::make_unique<SdlVirtualPad>();
    RunFrames(1);
    pad->Set(Pad::DpadLeft, true);
    pad->Stick(-0.8f);
    RunFrames(1);
    ASSERT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    pad.reset();
    RunFrames(1);
    EXPECT_TRUE(Input::GamepadLostThisFrame());
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow))
        << "a button held as it went stays held for ever otherwise";
    EXPECT_EQ(Input::gamepadStick(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(sdl->OpenControllers(), 0);

    SdlVirtualPad again;
    RunFrames(1);
    EXPECT_EQ(Input::gamepadCount(), 1);
    again.Set(Pad::A, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(Controller, RumbleShakesTheControllersThatHaveMotors) {
    // Stays plugged in for the second half, so Rumble must answer true when just one of two
    // controllers can shake.
    SdlVirtualPad still(false);
    RunFrames(1);
    EXPECT_FALSE(sdl->Rumble(0.5f, 0.5f, 100)) << "nothing to shake";
    SdlVirtualPad shaking;
    RunFrames(1);
    EXPECT_TRUE(sdl->Rumble(0.25f, 1.5f, 80));
    ASSERT_EQ(shaking.Rumbles().size(), 1u);
    // 0.25 * 65535 is 16383.75, cut to 16383; 1.5 is held to 1 and gives 65535.
    EXPECT_EQ(shaking.Rumbles()[0].low, 16383);
    EXPECT_EQ(shaking.Rumbles()[0].high, 65535) << "held to full strength";
}

}  // namespace
