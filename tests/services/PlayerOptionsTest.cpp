// The player's options, set as a player sets them (taps on the settings
// popup's pages through the event system), working, and still set after a
// restart on the same save.
#include "services/PlayerOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game/AutoplayDriver.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/track/CameraController.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "services/AudioController.h"
#include "shell/SettingsView.h"
#include "shell/StartView.h"
#include "shell/ViewController.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

using engine::Button;

class Options : public RaceSceneTest {
  protected:
    engine::storage_test::TempFolder folder;

    void SetUp() override {
        RaceSceneTest::SetUp();
        // The preferences must be open before the options are loaded from them.
        engine::PlayerPrefs::Open(folder.Path());
        PlayerOptions::Load();
    }
    void TearDown() override {
        // The size is global and one test changes it, so the usual portrait size is put back for
        // the tests that follow.
        engine::Screen::SetSize(540, 960);
        RaceSceneTest::TearDown();
    }
    // A new process on the same save.
    void Restart() {
        // Closed before the reset and opened again on the same folder, which outlives the restart
        // as a member of the fixture. Only what was written to the save can therefore reach the
        // new run; pointers into the old scene must be fetched again.
        engine::PlayerPrefs::Close();
        ResetAll();
        RaceSceneTest::SetUp();
        engine::PlayerPrefs::Open(folder.Path());
        PlayerOptions::Load();
    }

    static SettingsView* Settings() {
        for (const PopupViewReference& entry : ViewController::Instance()->popupViewReferences)
            if (entry.ViewState == PopupViewState::Settings) return dynamic_cast<SettingsView*>(entry.View);
        return nullptr;
    }
    // The button of that name inside the object, where the player sees it.
    static Button* Find(const engine::GameObject* under, const std::string& name) {
        for (Button* button : under->GetComponentsInChildren<Button>(true))
            if (button->gameObject()->name == name) return button;
        return nullptr;
    }
    // Rows are found by object name, and a missing one gives null, which InSettings passes on so
    // that Tap reports it.
    static engine::GameObject* Row(const std::string& row) {
        for (engine::RectTransform* rect :
             Settings()->gameObject()->GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->gameObject()->name == row) return rect->gameObject();
        return nullptr;
    }
    static Button* InSettings(const std::string& row, const std::string& name) {
        engine::GameObject* found = Row(row);
        return found ? Find(found, name) : nullptr;
    }
    void Tap(Button* button) {
        // These assertions leave Tap only, not the test that called it; the test goes on with the
        // failure recorded.
        ASSERT_NE(button, nullptr);
        const engine::Vector2 centre = button->GetComponent<engine::RectTransform>()->ScreenRect().center();
        // The tap goes through the screen position, so a button hidden under another control fails
        // here rather than being pressed unseen.
        ASSERT_EQ(engine::EventSystem::ButtonAt(centre), button)
            << button->gameObject()->name << " is covered";
        input.Click(centre);
        // One frame lets the event system handle the click before the caller looks at its effect.
        RunFrames(1);
    }
    void OpenSettings() {
        Tap(Find(engine::FindObjectOfType<StartView>()->gameObject(), "SettingsButton"));
        // Gives the popup time to open before its buttons are tapped.
        RunSeconds(0.5);
        ASSERT_TRUE(ViewController::Instance()->IsPopupViewActive(PopupViewState::Settings));
    }
    void OpenAccessPage() { Tap(Find(Settings()->gameObject(), "AccessTab")); }
    // A missing row or text gives an empty string, so a comparison with something like "40%" fails
    // plainly instead of crashing.
    static std::string Value(const std::string& row) {
        engine::GameObject* found = Row(row);
        if (!found) return "";
        for (engine::Text* text : found->GetComponentsInChildren<engine::Text>(true))
            if (text->gameObject()->name == "Value") return text->text;
        return "";
    }
};

TEST_F(Options, TheVolumesReachTheMixerAndStaySet) {
    BootToStart();
    auto& mixer = static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Current());
    AudioController* audio = AudioController::Instance();
    // The loudness at full volume is the yardstick for every later check, including those after
    // the restart.
    const float musicAtFull = mixer.loudness.at(audio->musicAudioSource);
    ASSERT_GT(musicAtFull, 0.0f) << "music plays on the start screen";
    OpenSettings();
    // Each press takes off ten points: six bring the music from 100% to 40%, three bring the
    // effects to 70%. The two differ so that a mix-up of the groups would show.
    for (int i = 0; i < 6; ++i)
        Tap(InSettings("MusicVolume", "Less"));
    for (int i = 0; i < 3; ++i)
        Tap(InSettings("EffectsVolume", "Less"));
    EXPECT_EQ(Value("MusicVolume"), "40%");
    EXPECT_EQ(Value("EffectsVolume"), "70%");
    EXPECT_FLOAT_EQ(engine::AudioMixer::Volume(engine::AudioGroup::Music), 0.4f);
    EXPECT_NEAR(mixer.loudness.at(audio->musicAudioSource), 0.4f * musicAtFull, 1e-5f)
        << "the music already playing follows at once";
    // The last press played its click: an effect, at the effects' level.
    ASSERT_FALSE(mixer.played.empty());
    EXPECT_TRUE(mixer.played.back().oneShot);
    // What is heard is the clip's own volume times the level of its group, so the click is
    // measured against its own volume.
    EXPECT_NEAR(mixer.played.back().heard, 0.7f * mixer.played.back().volume, 1e-5f);
    Tap(InSettings("MusicVolume", "More"));
    EXPECT_EQ(Value("MusicVolume"), "50%");
    Tap(Find(Settings()->gameObject(), "ContinueButton"));
    RunSeconds(1.0);

    Restart();
    // Read before the start screen is booted, so the levels must come from loading the options and
    // not from opening the settings.
    EXPECT_FLOAT_EQ(engine::AudioMixer::Volume(engine::AudioGroup::Music), 0.5f) << "before anything plays";
    EXPECT_FLOAT_EQ(engine::AudioMixer::Volume(engine::AudioGroup::Effects), 0.7f);
    BootToStart();
    // Fetched again, since the reference above belongs to the run before the restart.
    auto& after = static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Current());
    EXPECT_NEAR(after.loudness.at(AudioController::Instance()->musicAudioSource), 0.5f * musicAtFull, 1e-5f);
    OpenSettings();
    EXPECT_EQ(Value("MusicVolume"), "50%");
    EXPECT_EQ(Value("EffectsVolume"), "70%");
}

TEST_F(Options, TheInterfaceSizeEnlargesEveryScreenAndItsLayoutHolds) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Restart();
        // The folder is shared by both passes, and the first leaves 150% saved in it. Without this
        // the landscape pass would start enlarged and its first measurement would be wrong.
        engine::PlayerPrefs::DeleteAll();
        PlayerOptions::Load();
        engine::Screen::SetSize(width, height);
        BootToStart();
        OpenSettings();
        OpenAccessPage();
        Button* done = Find(Settings()->gameObject(), "ContinueButton");
        // Measured at the normal size, before the taps, to compare with the height at 150%.
        const float before = done->GetComponent<engine::RectTransform>()->ScreenRect().height;
        for (int i = 0; i < 6; ++i)
            Tap(InSettings("InterfaceScale", "More"));
        EXPECT_EQ(Value("InterfaceScale"), "150%") << "and no further";
        // The new scale needs frames to pass through the layout before positions are read.
        RunFrames(2);
        EXPECT_NEAR(done->GetComponent<engine::RectTransform>()->ScreenRect().height, 1.5f * before, 0.5f);
        // Every control of the page is whole on the screen, and none covers another.
        std::vector<engine::Rect> rects;
        for (Button* button : engine::EventSystem::FocusableButtons()) {
            const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
            // Half a pixel of tolerance allows for rounding at the edges.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f &&
                        r.y + r.height <= height + 0.5f)
                << button->gameObject()->name << " off the screen";
            // Two controls overlap only when their ranges cross by more than half a pixel on both
            // axes. Neighbours spanning 0 to 100 and 100 to 200 share an edge, with a crossing of
            // 0, and pass.
            for (const engine::Rect& o : rects)
                EXPECT_FALSE(std::min(r.x + r.width, o.x + o.width) - std::max(r.x, o.x) > 0.5f &&
                             std::min(r.y + r.height, o.y + o.height) - std::max(r.y, o.y) > 0.5f)
                    << button->gameObject()->name << " overlaps another control";
            rects.push_back(r);
        }
        // With too few controls found, the loop above would prove nothing.
        EXPECT_GE(rects.size(), 7u) << "tabs, four options' controls and Continue";
        Tap(done);

        Restart();
        engine::Screen::SetSize(width, height);
        // Checked before the start screen is booted, so the scale must have come from the save.
        EXPECT_FLOAT_EQ(engine::Canvas::InterfaceScale(), 1.5f) << "remembered";
        BootToStart();
        OpenSettings();
        OpenAccessPage();
        EXPECT_EQ(Value("InterfaceScale"), "150%");
    }
}

// The widest the camera's view gets in a race steered onto the boosters.
float WidestViewInARace(engine::ScriptedInput& input, int& boosters) {
    (void)input;
    AutoplayDriver hands;
    float widest = 0.0f;
    GameController* game = GameController::Instance();
    // The loop ends when the race does. The limit of 20000 frames, about 333 seconds at 60 a
    // second, stops it if the race never finishes.
    for (int i = 0; i < 20000 && game->gameState == GameState::Race; ++i) {
        hands.Tick();
        engine::Application::RunFrame(1.0f / 60.0f);
        if (const engine::Camera* camera = CameraController::Instance()->mainCamera)
            widest = std::max(widest, camera->fieldOfView);
    }
    const PhysicsCharacter* body =
        PhysicsController::Instance()->Find(PlayerController::Instance()->Movement());
    // A missing body counts as no boosters, which fails the caller's assertion instead of crashing
    // here.
    boosters = body ? body->Taken().boosters : 0;
    return widest;
}

TEST_F(Options, ReducedMotionLeavesTheViewStillThroughABoosterAndStaysSet) {
    // Full motion runs first as the control: it shows that a booster does widen the view, without
    // which the still view would prove little.
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "reduced motion" : "full motion");
        Restart();
        if (still) {
            BootToStart();
            OpenSettings();
            OpenAccessPage();
            Tap(Find(Settings()->gameObject(), "ReducedMotion"));
            EXPECT_EQ(Find(Settings()->gameObject(), "ReducedMotion")
                          ->transform()
                          .Find("State")
                          ->gameObject()
                          ->GetComponent<engine::Text>()
                          ->text,
                      "ON");
            Tap(Find(Settings()->gameObject(), "ContinueButton"));
            // A second restart, so that the race below runs on the saved setting and not on the
            // one just tapped.
            Restart();
        }
        EXPECT_EQ(PlayerOptions::Current().reducedMotion, still);
        BootToStart();
        // The camera's resting view from the settings, against which both cases are measured.
        const float zoom = GameController::Instance()->GameSettings().CameraZoom;
        StartRace();
        int boosters = 0;
        const float widest = WidestViewInARace(input, boosters);
        // Without a booster the view would have no reason to widen, and the reduced motion case
        // would pass for nothing.
        ASSERT_GT(boosters, 0) << "the race went over a booster";
        if (still)
            EXPECT_FLOAT_EQ(widest, zoom) << "the view never widened";
        else
            EXPECT_GT(widest, zoom + 5.0f) << "a booster widens the view";
    }
}

}  // namespace
