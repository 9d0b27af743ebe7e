/*
 * Checks the screens and popups of the main scene: how they fade, stack, save, sound and answer
 * the back key. The fixture boots the real scene up to the start screen, and tests then act
 * through ViewController or a key press and inspect the scene objects. Showing or hiding takes
 * effect partly inside the call, such as state, sound, saving and the first fade step, and partly
 * over the following frames. That is why some checks come before a frame is run and others after
 * sixty or more.
 */
#include <cmath>
#include <string>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "game/ViewFader.h"
#include "race/progress/ScoreController.h"
#include "shell/StartView.h"
#include "shell/ViewController.h"
#include "tests/TestWorld.h"

namespace {

class ScreenSystem : public TestWorld {
  protected:
    engine::ScriptedInput input;
    engine::NullAudioBackend audio;

    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetBackend(&input);
        engine::AudioBackend::SetCurrent(&audio);
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        // The limit of 200 frames turns a boot that never reaches the start screen into a failed
        // assertion instead of a hang.
        for (int i = 0; i < 200 && GameController::Instance()->gameState != GameState::Start; ++i)
            RunFrames(1);
        ASSERT_EQ(GameController::Instance()->gameState, GameState::Start);
        RunFrames(60);  // the start screen has faded in
        // Drops the sounds of the boot, so tests count only what they cause themselves.
        audio.played.clear();
    }
    void TearDown() override {
        // The backend is a member of this fixture, so the global pointer is cleared before the
        // member is destroyed.
        engine::AudioBackend::SetCurrent(nullptr);
        TestWorld::TearDown();
    }

    static ViewController& Views() { return *ViewController::Instance(); }
    // Hidden screens too: the finder sees only active objects.
    static engine::GameObject* Screen(const char* name) {
        // Walks the scene's own object list and returns the first match, or null if the name is
        // absent.
        for (const auto& object : engine::SceneManager::GetSceneByName("Main")->Objects())
            if (object->name == name) return object.get();
        return nullptr;
    }
    static float Alpha(engine::GameObject* screen) {
        return screen->GetComponent<engine::CanvasGroup>()->alpha;
    }
    int Played(const std::string& clip) const {
        int n = 0;
        // Adds 1 for a matching clip and 0 otherwise.
        for (const auto& p : audio.played)
            n += p.clip == clip;
        return n;
    }
    void Back() {
        // The key press is only queued here; the frame that follows handles it.
        input.KeyPress(engine::KeyCode::Escape);
        RunFrames(1);
    }
};

TEST_F(ScreenSystem, APopupFadesInByAFixedShareOfTheRestEachFrameEvenWhilePaused) {
    // Pausing sets the time scale to 0, so the fade can advance only on unscaled time.
    GameController::Instance()->PauseGame();
    Views().ShowPopupView(PopupViewState::Pause);
    engine::GameObject* popup = Screen("PauseView");
    ASSERT_NE(popup, nullptr);
    // The first step runs at once with the last frame's duration.
    const float share = 5.0f * kFrame;
    float expected = share;
    EXPECT_NEAR(Alpha(popup), expected, 1e-5f);
    // Starts at 1 because showing the popup has already made the first step.
    int frames = 1;
    while (Alpha(popup) < 1.0f && frames < 200) {
        RunFrames(1);
        ++frames;
        // The final step jumps straight to 1 and does not follow the formula, so it is left out of
        // the comparison.
        if (Alpha(popup) < 1.0f) {
            // Each step closes the same share of the remaining gap. At 60 frames a second the
            // share is 1/12, so alpha runs 0.083, 0.160 and so on, and the gap after n steps is
            // (11/12)^n, which first drops below 0.01 at n = 53.
            expected += (1.0f - expected) * share;
            EXPECT_NEAR(Alpha(popup), expected, 1e-4f) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 54);  // 53 steps bring it above 0.99, the next sets it to exactly 1
    EXPECT_TRUE(Views().IsPopupViewActive(PopupViewState::Pause));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(ScreenSystem, AFadingOutPopupIsActiveButNotShown) {
    Views().ShowPopupView(PopupViewState::Settings);
    RunFrames(60);
    Views().HidePopupView();
    engine::GameObject* popup = Screen("SettingsView");
    // Far enough to be in the middle of the fade: the object is still active, but the controller
    // no longer counts it as shown and it takes no input.
    RunFrames(5);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(Views().IsPopupViewActive(PopupViewState::Settings));
    EXPECT_FALSE(popup->GetComponent<engine::CanvasGroup>()->interactable);
    RunFrames(60);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Alpha(popup), 0.0f);
    EXPECT_FALSE(popup->GetComponent<ViewFader>()->IsFadingOut());
}

TEST_F(ScreenSystem, HidingAHiddenScreenFadesNothing) {
    Views().ShowPopupView(PopupViewState::Settings);
    Views().HidePopupView();
    RunFrames(120);
    engine::GameObject* settings = Screen("SettingsView");
    ASSERT_FALSE(settings->activeSelf());
    // Calls the view directly, because the controller has no current popup left to hide. The ten
    // frames after it give a wrongly started fade time to show itself.
    settings->GetComponent<ViewBehaviour>()->Disable(false);
    RunFrames(10);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(settings->GetComponent<ViewBehaviour>()->IsFadingOut());
}

TEST_F(ScreenSystem, SwitchingToTheCurrentScreenRestartsItsFadeFromZero) {
    engine::GameObject* start = Screen("StartView");
    EXPECT_EQ(Alpha(start), 1.0f);
    // The screen is both the one to hide and the one to show. Showing must win: it stays active,
    // is not fading out, and has made one step up from zero, all before a frame runs.
    Views().SwitchView(ViewState::Start);
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(start->GetComponent<ViewBehaviour>()->IsFadingOut());
    EXPECT_NEAR(Alpha(start), 5.0f * kFrame, 1e-5f);
}

TEST_F(ScreenSystem, SwitchingScreensHidesThePreviousOne) {
    engine::GameObject* start = Screen("StartView");
    engine::GameObject* race = Screen("RaceView");
    ASSERT_TRUE(start && race);
    Views().SwitchView(ViewState::Race);
    // Long enough for the old screen to fade out completely and the new one to reach full alpha.
    RunFrames(120);
    EXPECT_FALSE(start->activeSelf());
    EXPECT_TRUE(race->activeSelf());
    EXPECT_EQ(Alpha(race), 1.0f);
    EXPECT_EQ(Views().CurrentViewState(), ViewState::Race);
}

TEST_F(ScreenSystem, PopupsStackAndHideTogether) {
    Views().ShowPopupView(PopupViewState::Skins);
    Views().ShowPopupView(PopupViewState::SkinUnlock);
    RunFrames(60);
    EXPECT_TRUE(Views().IsPopupViewActive(PopupViewState::Skins));
    EXPECT_TRUE(Views().IsPopupViewActive(PopupViewState::SkinUnlock));
    // Both popups are up, but the current one is the one shown last.
    EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::SkinUnlock);

    // The second argument names the popup that becomes current again, so Skins stays up underneath
    // and only SkinUnlock closes.
    Views().HidePopupView(PopupViewState::SkinUnlock, PopupViewState::Skins);
    EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::Skins);
    EXPECT_TRUE(Views().IsPopupViewActive(PopupViewState::Skins));
    Views().ShowPopupView(PopupViewState::Tasks);
    // Without arguments the whole stack closes: Tasks, and also Skins, which was still up beneath
    // it.
    Views().HidePopupView();
    RunFrames(60);
    for (auto state : {PopupViewState::Skins, PopupViewState::SkinUnlock, PopupViewState::Tasks})
        EXPECT_FALSE(Views().IsPopupViewActive(state));
    EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::None);
}

// Closing saves the race settings unless the popup was the pause or debug one;
// showing clicks and closing cancels, except while the race scene is loading.
TEST_F(ScreenSystem, ClosingAPopupSavesAndSoundsByItsKind) {
    struct Case {
        PopupViewState state;
        bool saves;
    };
    for (Case c : {Case{PopupViewState::Settings, true}, Case{PopupViewState::Skins, true},
                   Case{PopupViewState::Tasks, true}, Case{PopupViewState::RateUs, true},
                   Case{PopupViewState::Pause, false}, Case{PopupViewState::Debug, false},
                   Case{PopupViewState::DoublePoints, true}, Case{PopupViewState::SkinUnlock, true},
                   Case{PopupViewState::IronTube, true}, Case{PopupViewState::Exit, true},
                   Case{PopupViewState::StaticTutorial, true}}) {
        SCOPED_TRACE(std::string(kPopupViewStateNames.Name(c.state)));
        // With the key deleted, its presence after closing shows whether a save took place. It
        // must be deleted again for each case, or an earlier save would count for a later popup.
        engine::PlayerPrefs::DeleteKey(SaveController::TotalRaceAmountKey);
        GameController::Instance()->SaveSettings().TotalRaceAmount = 41;
        audio.played.clear();
        Views().ShowPopupView(c.state);
        // Closed without running a frame, so the save and both sounds have to happen inside the
        // two calls.
        Views().HidePopupView();
        EXPECT_EQ(engine::PlayerPrefs::HasKey(SaveController::TotalRaceAmountKey), c.saves);
        EXPECT_EQ(Played("click"), 1);
        EXPECT_EQ(Played("click_low"), 1);
    }
    engine::PlayerPrefs::DeleteKey(SaveController::TotalRaceAmountKey);
    audio.played.clear();
    Views().HidePopupView();  // nothing current: no save, no sound
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveController::TotalRaceAmountKey));
    EXPECT_TRUE(audio.played.empty());

    // Forces the loading state without loading anything, to separate the two effects: sounds are
    // held back while saving still happens.
    GameController::Instance()->gameState = GameState::Loading;
    Views().ShowPopupView(PopupViewState::Settings);
    Views().HidePopupView();
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(
        engine::PlayerPrefs::HasKey(SaveController::TotalRaceAmountKey));  // saving does not depend on it
}

TEST_F(ScreenSystem, BackOnTheStartScreenOpensExitOnlyWithoutAPopup) {
    Back();
    EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::Exit);
    RunFrames(60);
    EXPECT_TRUE(Views().IsPopupViewActive(PopupViewState::Exit));
    Back();  // closes it, and the same press does not open it again
    EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::None);
    Views().ShowPopupView(PopupViewState::Settings);
    // Back closes Settings and must not open Exit with the same press; the sixty frames below
    // confirm that Exit does not appear later either.
    Back();
    EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::None);
    RunFrames(60);
    EXPECT_FALSE(Views().IsPopupViewActive(PopupViewState::Exit));
}

TEST_F(ScreenSystem, TheStartScreenShowsTheTotalPointsAndFollowsWhatIsSpent) {
    SaveController::AddPoints(1234);
    auto* start = Screen("StartView")->GetComponent<StartView>();
    // The first total is pulled in by hand. After RemoveTotalPoints there is no such call and no
    // frame, so the text has to follow by itself: 1234 - 234 = 1000.
    start->ForceUpdateView();
    EXPECT_EQ(start->totalPointsText->text, "1234");
    RunFrames(1);
    ScoreController::Instance()->RemoveTotalPoints(234);
    EXPECT_EQ(start->totalPointsText->text, "1000");
}

TEST(ViewTables, AStateListedTwiceIsAnError) {
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<StartView>();
    auto* object = engine::GameObject::Create("Views");
    // Kept inactive while the component is added and its table filled, because the table is
    // checked on activation. That lets the error surface at the SetActive(true) below, where it is
    // expected.
    object->SetActive(false);
    auto* views = object->AddComponent<ViewController>();
    views->popupViewReferences = {{PopupViewState::Exit, screen}, {PopupViewState::Exit, screen}};
    EXPECT_THROW(object->SetActive(true), ViewTableError);
}

}  // namespace
