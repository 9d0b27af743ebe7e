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
        Input::SetBackend(nullptr);
        EngineTestWorld::TearDown();
    }
    // Whether anything went down in the frame that delivers `event`, and in the frame after.
    std::pair<bool, bool> DownThenAfter(InputEvent event) {
        input.Push(event);
        RunFrames(1);
        const bool during = Input::anyKeyDown();
        RunFrames(1);
        return {during, Input::anyKeyDown()};
    }
};

TEST_F(InputEdges, AnyKeyDownCountsKeysButtonsAndNewFingersForOneFrame) {
    using K = InputEvent::Kind;
    RunFrames(1);
    EXPECT_FALSE(Input::anyKeyDown());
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

}  // namespace
