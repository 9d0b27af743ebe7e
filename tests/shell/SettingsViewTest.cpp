/*
 * Drives the settings popup through a booted start screen and a race, clicking its buttons by name
 * and then checking both the labels shown and the state behind them. One test switches the music
 * off, rebuilds the engine state over the same data folder and expects the switch to stay off. The
 * other follows two ways out: the Escape key on the start screen and the continue button over a
 * paused race. The fixture's helpers need a booted scene, and frames are run after a popup changes
 * so that the new state can settle.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AudioController.h"
#include "shell/PauseAction.h"
#include "shell/PauseView.h"
#include "shell/SettingsView.h"
#include "shell/StartView.h"
#include "shell/ViewController.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class Settings : public RaceSceneTest {
  protected:
    // Looks the button up anew on every call, so no pointer is held across a restart. Null means
    // that no view was found or that no button has that name.
    engine::Button* Control(const std::string& name) const {
        auto* view = engine::FindObjectOfType<SettingsView>();
        if (!view) return nullptr;
        for (engine::Button* button : view->gameObject()->GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject()->name == name) return button;
        return nullptr;
    }
    std::string State(const std::string& toggle) const {
        return Control(toggle)->transform().Find("State")->gameObject()->GetComponent<engine::Text>()->text;
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so later checks may
    // fail as well.
    void OpenFromStartScreen() {
        engine::Transform* button = engine::FindObjectOfType<StartView>()->transform().Find("SettingsButton");
        ASSERT_NE(button, nullptr);
        button->gameObject()->GetComponent<engine::Button>()->Click();
        RunFrames(2);
        ASSERT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::Settings);
    }
    // What a new process finds: the engine and class-level state gone, the data folder kept.
    void Restart(const engine::storage_test::TempFolder& folder) {
        // The store is closed before the reset and opened again after SetUp, so the next
        // BootToStart runs with the saved values in place.
        engine::PlayerPrefs::Close();
        ResetAll();
        SetUp();
        engine::PlayerPrefs::Open(folder.Path());
    }
};

TEST_F(Settings, AMutedMusicSwitchSurvivesARestart) {
    engine::storage_test::TempFolder folder;
    engine::PlayerPrefs::Open(folder.Path());
    BootToStart();
    OpenFromStartScreen();
    EXPECT_EQ(State("MusicToggle"), "ON");
    Control("MusicToggle")->Click();
    AudioController* audio = AudioController::Instance();
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_TRUE(audio->musicAudioSource->mute);
    EXPECT_EQ(State("MusicToggle"), "OFF");
    Control("ContinueButton")->Click();
    RunFrames(2);

    Restart(folder);
    BootToStart();
    // Fetched again because the earlier pointer belongs to the state that Restart discarded.
    audio = AudioController::Instance();
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_TRUE(audio->musicAudioSource->mute);
    EXPECT_TRUE(audio->IsSoundEnabled());
    OpenFromStartScreen();
    EXPECT_EQ(State("MusicToggle"), "OFF");
    EXPECT_EQ(State("SoundToggle"), "ON");
}

TEST_F(Settings, TheBackKeyClosesItOnTheStartScreenAndContinueReturnsToThePausePanel) {
    BootToStart();
    OpenFromStartScreen();
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::None);
    // Escape must close the settings without also bringing up the exit popup.
    EXPECT_FALSE(ViewController::Instance()->IsPopupViewActive(PopupViewState::Exit));

    StartRace();
    RunFrames(5);
    ViewController* views = ViewController::Instance();
    engine::FindObjectOfType<PauseAction>()->TogglePause();
    RunFrames(2);
    engine::FindObjectOfType<PauseView>()
        ->transform()
        .Find("Panel")
        ->Find("SettingsButton")
        ->gameObject()
        ->GetComponent<engine::Button>()
        ->Click();
    RunFrames(2);
    ASSERT_EQ(views->CurrentPopupViewState(), PopupViewState::Settings);
    Control("ContinueButton")->Click();
    RunFrames(2);
    EXPECT_EQ(views->CurrentPopupViewState(), PopupViewState::Pause);
    EXPECT_TRUE(views->IsPopupViewActive(PopupViewState::Pause));
    EXPECT_FALSE(views->IsPopupViewActive(PopupViewState::Settings));
    EXPECT_TRUE(game()->IsGamePaused());
}

}  // namespace
