/*
 * Checks the debug tools on top of a booted race scene: stepping settings by row, opening the
 * panel with a three-finger touch, the timer's text and the frame-rate overlay. Touches are pushed
 * into scripted input and take effect when frames run, while settings are changed directly on the
 * game's settings object. Debug mode is a static flag that the fixture switches on and afterwards
 * off again.
 */
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "race/progress/DebugTimer.h"
#include "shell/DebugController.h"
#include "shell/DebugOverlayView.h"
#include "shell/ViewController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class Debug : public RaceSceneTest {
  protected:
    void SetUp() override {
        RaceSceneTest::SetUp();
        DebugController::forceDebugMode = true;
    }
    void TearDown() override {
        DebugController::forceDebugMode = false;
        RaceSceneTest::TearDown();
    }
    // Rows are addressed by position, so tests look them up by name and survive a reordering.
    // Returns -1 for an unknown name.
    static int IndexOf(const std::string& name) {
        const auto rows = DebugController::SettingRows();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (rows[i].first == name) return i;
        return -1;
    }
    void Touch(engine::InputEvent::Kind kind, int finger, float x) {
        engine::InputEvent event{kind, engine::Vector2(x, 300.0f)};
        // The id tells the fingers apart, so a later move can refer to one that is already down.
        event.id = finger;
        input.Push(event);
    }
};

TEST_F(Debug, SettingsChangeByOneStepWithinZeroToAHundred) {
    BootToStart();
    DebugController* debug = DebugController::Instance();
    ::GameSettings& settings = game()->MutableGameSettings();
    struct Case {
        const char* name;
        int step;
        std::function<void()> set;
        const char* shown;
    };
    // A step that would leave the range is refused, not clamped: CameraZoom moves by 0.05, so 0.02
    // going down stays 0.02 and does not become 0. The upper end of 100 works the same way for
    // TrackLevel.
    const Case cases[] = {
        {"TrackLevel", +1, [&] { settings.TrackLevel = 100; }, "100"},
        {"TrackLevel", -1, [&] { settings.TrackLevel = 0; }, "0"},
        {"TrackLevel", +1, [&] { settings.TrackLevel = 4; }, "5"},
        {"CameraZoom", -1, [&] { settings.CameraZoom = 0.02f; }, "0.02"},
        {"CameraZoom", +1, [&] { settings.CameraZoom = 1.0f; }, "1.05"},
        {"ShowFPS", +1, [&] { settings.ShowFPS = false; }, "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.shown);
        // The cases share one settings object, so the starting value is set right before the step.
        c.set();
        EXPECT_EQ(debug->ChangeGameSetting(IndexOf(c.name), c.step), c.shown);
    }
    EXPECT_EQ(settings.TrackLevel, 5);
    EXPECT_TRUE(settings.ShowFPS);
    // One past the last row: an index out of range gives an empty string.
    EXPECT_EQ(debug->ChangeGameSetting(static_cast<int>(DebugController::SettingRows().size()), 1), "");
    EXPECT_EQ(debug->debugSwitches.size(), DebugController::SettingRows().size());
}

TEST_F(Debug, ThreeStillFingersOnTheStartScreenOpenThePanel) {
    BootToStart();
    ViewController* views = ViewController::Instance();
    Touch(engine::InputEvent::Kind::TouchDown, 1, 100);
    Touch(engine::InputEvent::Kind::TouchDown, 2, 200);
    // Two fingers do nothing, however many frames they rest.
    RunFrames(3);
    EXPECT_EQ(views->CurrentPopupViewState(), PopupViewState::None);
    Touch(engine::InputEvent::Kind::TouchDown, 3, 300);
    RunFrames(1);
    EXPECT_EQ(views->CurrentPopupViewState(), PopupViewState::None);
    // In the previous frame the third finger had only just landed, and in this one it moves. The
    // panel opens on the next frame, the first in which all three rest.
    Touch(engine::InputEvent::Kind::TouchMove, 3, 310);
    RunFrames(1);
    EXPECT_EQ(views->CurrentPopupViewState(), PopupViewState::None);
    RunFrames(1);
    EXPECT_EQ(views->CurrentPopupViewState(), PopupViewState::Debug);
}

TEST(DebugTimerFormat, MinutesAndSecondsWithTwoDigitsEach) {
    EXPECT_EQ(DebugTimer::Format(0.0f), "00:00");
    // Seconds are cut off, not rounded: 65.9 is one minute and 5 whole seconds.
    EXPECT_EQ(DebugTimer::Format(65.9f), "01:05");
    // Minutes do not roll over into hours; 6000 / 60 = 100 simply takes a third digit.
    EXPECT_EQ(DebugTimer::Format(6000.0f), "100:00");
}

// The frame-rate overlay follows its setting whether or not the debug tools are on.
TEST_F(Debug, TheFrameRateOverlayFollowsItsSettingInEveryBuild) {
    for (bool debugMode : {false, true}) {
        SCOPED_TRACE(debugMode ? "debug mode" : "no debug mode");
        ResetAll();
        // Builds the world anew for this pass. SetUp turns debug mode on, so the pass's own value
        // has to be assigned after it.
        SetUp();
        DebugController::forceDebugMode = debugMode;
        BootToStart();
        EXPECT_FALSE(DebugController::Instance()->debugOverlayView->IsActive());
        game()->MutableGameSettings().ShowFPS = true;
        // The scene is loaded again so that the overlay is checked after a start with the setting
        // on; the controller is then fetched again, not reused from before the load.
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        RunUntil(GameState::Start);
        RunFrames(2);
        EXPECT_TRUE(DebugController::Instance()->debugOverlayView->IsActive());
    }
}

}  // namespace
