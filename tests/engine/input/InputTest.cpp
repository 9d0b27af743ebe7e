/*
 * Drives the engine's input with scripted events and checks what the static Input queries answer
 * afterwards. The fixture makes its own scripted backend the one Input reads; a test pushes events
 * into it, runs a frame to deliver them, then asks. What should last one frame is asked again
 * after a further frame. Input keeps its state between frames, so the rows of a table build on the
 * rows before them.
 */
#include "engine/input/Input.h"

#include "engine/input/ScriptedInput.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::Input;
using engine::InputEvent;

class InputEdges : public EngineTestWorld {
  protected:
    engine::ScriptedInput input;

    void SetUp() override {
        EngineTestWorld::SetUp();
        Input::SetBackend(&input);
    }
    void TearDown() override {
        // Unhooked first, so that Input is not left with a pointer to a member that dies with the
        // fixture.
        Input::SetBackend(nullptr);
        EngineTestWorld::TearDown();
    }
    // Whether anything went down in the frame that delivers `event`, and in the frame after.
    std::pair<bool, bool> DownThenAfter(InputEvent event) {
        input.Push(event);
        RunFrames(1);
        const bool during = Input::anyKeyDown();
        // Nothing is pushed for this frame, so a key or button still held must not count as a new
        // press.
        RunFrames(1);
        return {during, Input::anyKeyDown()};
    }
};

TEST_F(InputEdges, AnyKeyDownCountsKeysButtonsAndNewFingersForOneFrame) {
    using K = InputEvent::Kind;
    RunFrames(1);
    EXPECT_FALSE(Input::anyKeyDown());
    // The order matters: the release needs the press before it, and the left button is never let
    // go, so the right one must count while another is held.
    const struct {
        const char* what;
        InputEvent event;
        bool down;
    } cases[] = {
        {"a key", {K::KeyDown, {}, 0, engine::KeyCode::Space}, true},
        {"the key let go", {K::KeyUp, {}, 0, engine::KeyCode::Space}, false},
        {"the left button", {K::PointerDown, {10, 10}, 0}, true},
        {"the pointer moving", {K::PointerMove, {20, 20}, 0}, false},
        {"the right button", {K::PointerDown, {20, 20}, 1}, true},
        {"a finger", {K::TouchDown, {30, 30}, 4}, true},
        {"the finger moving", {K::TouchMove, {40, 40}, 4}, false},
        {"the finger lifted", {K::TouchUp, {40, 40}, 4}, false},
    };
    for (const auto& c : cases) {
        const auto [during, after] = DownThenAfter(c.event);
        EXPECT_EQ(during, c.down) << c.what;
        EXPECT_FALSE(after) << c.what << ", a frame later";
    }
}

TEST_F(InputEdges, TheDeviceInUseFollowsWhatWasTouchedLast) {
    using K = InputEvent::Kind;
    using engine::InputDevice;
    InputEvent padKey{K::KeyDown, {}, 0, engine::KeyCode::Return};
    padKey.fromGamepad = true;
    // The finger is still down when the pointer press arrives, so that press must not switch the
    // device to the mouse. The last row expects the gamepad of the row above it, as a release
    // changes nothing.
    const struct {
        const char* what;
        InputEvent event;
        InputDevice device;
    } cases[] = {
        {"a key", {K::KeyDown, {}, 0, engine::KeyCode::A}, InputDevice::Keyboard},
        {"the mouse moving", {K::PointerMove, {5, 5}}, InputDevice::Mouse},
        {"a controller's button", padKey, InputDevice::Gamepad},
        {"a finger", {K::TouchDown, {9, 9}, 3}, InputDevice::Touch},
        {"the pointer the finger drives", {K::PointerDown, {9, 9}}, InputDevice::Touch},
        {"the stick pushed", {K::StickMove, {0.5f, 0.0f}, 0}, InputDevice::Gamepad},
        {"a key let go", {K::KeyUp, {}, 0, engine::KeyCode::A}, InputDevice::Gamepad},
    };
    for (const auto& c : cases) {
        input.Push(c.event);
        RunFrames(1);
        EXPECT_EQ(Input::lastDevice(), c.device) << c.what;
    }
}

TEST_F(InputEdges, ControllersComeAndGoAndTheStickRestsWithTheLastOne) {
    using K = InputEvent::Kind;
    input.Push({K::GamepadAdded, {}, 4});
    input.Push({K::GamepadAdded, {}, 5});
    // The last number picks the axis and the vector's x carries the value: 0 sets x, where -2 is
    // held to -1, and 1 sets y to 0.25.
    input.Push({K::StickMove, {-2.0f, 0.0f}, 0});
    input.Push({K::StickMove, {0.25f, 0.0f}, 1});
    RunFrames(1);
    EXPECT_EQ(Input::gamepadCount(), 2);
    EXPECT_EQ(Input::gamepadStick(), engine::Vector2(-1.0f, 0.25f)) << "held to -1 ... 1";
    input.Push({K::GamepadRemoved, {}, 4});
    RunFrames(1);
    EXPECT_TRUE(Input::GamepadLostThisFrame());
    EXPECT_EQ(Input::gamepadStick(), engine::Vector2(-1.0f, 0.25f)) << "the other one still holds it";
    RunFrames(1);
    EXPECT_FALSE(Input::GamepadLostThisFrame());
    input.Push({K::GamepadRemoved, {}, 5});
    RunFrames(1);
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_EQ(Input::gamepadStick(), engine::Vector2(0.0f, 0.0f)) << "no controller, no stick";
}

TEST_F(InputEdges, APressUsedUpIsSeenByNoOneElseThatFrame) {
    // Gives both the press and the release within one frame, which is why GetKeyUp can answer true
    // below.
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(1);
    EXPECT_TRUE(Input::ConsumeKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(Input::ConsumeKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Escape)) << "the release is still there";
}

}  // namespace
