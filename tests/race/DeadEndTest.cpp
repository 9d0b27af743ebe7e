// Every screen of the race leaves the player a way on, pressed as a player
// presses it: a tap at the button's place on the screen, through the event
// system, or the back key through the input layer.
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/actors/CharacterSelect.h"
#include "race/progress/TaskController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/ScoreDoubleView.h"
#include "race/screens/TasksView.h"
#include "race/screens/UpgradeTutorialView.h"
#include "race/screens/UpgradeView.h"
#include "shell/ExitView.h"
#include "shell/SettingsView.h"
#include "shell/SkinUnlockView.h"
#include "shell/StartView.h"
#include "shell/ViewController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// Drives the race's screens with taps and the back key and checks that each one leads on. The
// tests that leave a race share a path: a helper boots, cuts a race short and collects its points,
// the test presses one way out, and another helper counts this log line to prove that the race
// scene loaded exactly once. The log has to be cleared just before that press, since booting may
// load scenes too. Tests that loop over cases reset the world each round, then install the input
// backend and register the scenes again before anything loads.
constexpr const char* kRaceSceneLoad = "SceneManager: loading scene Main (single)";

class NoDeadEnd : public RaceSceneTest {
  protected:
    engine::LogCapture log;

    void TearDown() override {
        // The shape test ends on 1600 by 720; the size is put back here so that the next test does
        // not inherit it, even when an assertion cut this one short.
        engine::Screen::SetSize(540, 960);
        RaceSceneTest::TearDown();
    }

    static ViewController& Views() { return *ViewController::Instance(); }

    static engine::Button* StartButton(const std::string& name) {
        return ButtonOf(engine::FindObjectOfType<StartView>(), name);
    }
    // A race that ends at once, optionally with every daily task done; its points are collected.
    void FinishRaceAndCollect(bool completeTasks) {
        BootToStart();
        RunSeconds(1.0);
        Tap(StartButton("StartButton"));
        ASSERT_EQ(game()->gameState, GameState::Race);
        // Filling each task to its Max before the race is declared over lets the score screens
        // find them done, which is what brings up the skin bonus.
        if (completeTasks)
            for (Task* task : TaskController::Instance()->Tasks())
                task->Value = task->Max;
        // Nobody drives to the finish: the order is saved and the race ended by direct calls, and
        // only the score screens after it are played by taps.
        CharacterController::Instance()->SaveCharacterOrder();
        ScoreController::Instance()->SetRaceOver();
        RunUntil(GameState::Score);
        WaitForPopup(PopupViewState::DoublePoints);
        Tap(engine::FindObjectOfType<ScoreDoubleView>()->collectButton.Get());
    }
    // The way on ends in one reload of the race scene and the next start screen.
    void ExpectOneReloadToTheStart() {
        // Half a second or so is enough for the load to begin. The count is taken again on the
        // settled start screen, because a second load could come late and would still end there.
        RunFrames(30);
        EXPECT_EQ(log.Count(kRaceSceneLoad), 1);
        RunUntil(GameState::Start);
        RunSeconds(1.0);
        EXPECT_EQ(log.Count(kRaceSceneLoad), 1);
    }
};

TEST_F(NoDeadEnd, TheSkinBonusAfterARaceCanBeLeftWithLaterOrTheBackKey) {
    // Both ways out get a full race of their own, since leaving the bonus screen uses it up.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "Later");
        ResetAll();
        engine::Input::SetBackend(&input);
        SceneCatalog::RegisterAll();
        FinishRaceAndCollect(true);
        ASSERT_TRUE(ScoreController::Instance()->JustUnlockedDailySkin());
        WaitForPopup(PopupViewState::SkinUnlock);
        // Read after the race's points were collected, so any later change could only come from
        // leaving the bonus screen.
        const int points = SaveController::GetPointCount();
        log.Clear();
        if (backKey)
            Back();
        else
            Tap(engine::FindObjectOfType<SkinUnlockView>()->closeButton);
        ExpectOneReloadToTheStart();
        EXPECT_EQ(SaveController::GetPointCount(), points) << "no bonus taken";
    }
}

TEST_F(NoDeadEnd, OnePressOfNextAfterARaceReloadsTheRaceOnce) {
    FinishRaceAndCollect(false);
    // The button may exist while still hidden, so the wait is for it to be active in the
    // hierarchy, not merely present.
    RunUntilTrue([] {
        const TasksView* tasks = engine::FindObjectOfType<TasksView>();
        return tasks && tasks->nextButton && tasks->nextButton->gameObject()->activeInHierarchy();
    });
    log.Clear();
    Tap(engine::FindObjectOfType<TasksView>()->nextButton.Get());
    ExpectOneReloadToTheStart();
}

// After the first race the hint points at the boost card; the rest of the start screen still works.
TEST_F(NoDeadEnd, TheUpgradeHintLeavesEveryOtherButtonUsable) {
    // Written before booting so that the start screen comes up as it would after one race, with
    // 1000 points in hand.
    engine::PlayerPrefs::SetInt(SaveController::TotalRaceAmountKey, 1);
    engine::PlayerPrefs::SetInt(SaveController::PointCountKey, 1000);
    BootToStart();
    RunSeconds(1.0);
    auto* hint = engine::FindObjectOfType<UpgradeTutorialView>();
    ASSERT_NE(hint, nullptr) << "the hint is due";
    engine::Button* boost = ButtonOf(hint, "TutorialUpgradeButton");
    // Entry 1 is the same index whose level is checked at the end; at() throws if the list is too
    // short.
    const auto* boostCard = UpgradeController::Instance()->upgradeViews.at(1).Get();
    ASSERT_NE(boostCard, nullptr);
    // Asks the event system which button a tap at the card's centre would hit: the hint's button
    // has to win over the card beneath.
    EXPECT_EQ(engine::EventSystem::ButtonAt(
                  boostCard->GetComponent<engine::RectTransform>()->ScreenRect().center()),
              boost)
        << "the hint's card lies on the boost card";

    for (engine::Button* button :
         engine::FindObjectOfType<StartView>()->gameObject()->GetComponentsInChildren<engine::Button>()) {
        // Buttons that cannot be pressed are passed over, and so is the boost card, which the hint
        // covers on purpose. Each of the others must be the topmost button at its own centre.
        if (!button->IsInteractable()) continue;
        if (boostCard->gameObject() == button->gameObject()) continue;
        const engine::Vector2 centre = button->GetComponent<engine::RectTransform>()->ScreenRect().center();
        EXPECT_EQ(engine::EventSystem::ButtonAt(centre), button)
            << button->gameObject()->name << " is covered";
    }
    const struct {
        const char* button;
        PopupViewState opens;
    } entries[] = {{"TasksButton", PopupViewState::Tasks},
                   {"SkinsButton", PopupViewState::Skins},
                   {"SettingsButton", PopupViewState::Settings},
                   {"HowToPlayButton", PopupViewState::StaticTutorial}};
    // The hint stays up through all four rounds, so each popup has to open over it and close again
    // with one back press.
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.button);
        Tap(StartButton(entry.button));
        EXPECT_EQ(Views().CurrentPopupViewState(), entry.opens);
        RunSeconds(1.0);
        Back();
        RunSeconds(1.5);
        EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::None);
    }
    // Pressed only now, so the hint's button must still work after four popups have come and gone.
    // The upgrade reaches level 2.
    Tap(boost);
    EXPECT_EQ(UpgradeController::Instance()->GetUpgradeLevel(1), 2);
    RunSeconds(1.5);
    Tap(StartButton("StartButton"));
    EXPECT_EQ(game()->gameState, GameState::Race);
}

// A closing popup takes no taps: the screen beneath has them from the closing's first frame.
TEST_F(NoDeadEnd, ATapWhileAPopupFadesOutReachesTheScreenBeneath) {
    // One tap comes early in the fade and one late, as a popup might let taps through at only one
    // end of it.
    for (const double after : {0.25, 0.8}) {
        SCOPED_TRACE(after);
        ResetAll();
        engine::Input::SetBackend(&input);
        SceneCatalog::RegisterAll();
        BootToStart();
        RunSeconds(1.0);
        Tap(StartButton("SettingsButton"));
        WaitForPopup(PopupViewState::Settings);
        Back();
        ASSERT_EQ(Views().CurrentPopupViewState(), PopupViewState::None);
        RunSeconds(after - kFrame);
        // The popup state already reads None, so only the view itself can tell that it is still on
        // the screen. Without this check a shorter fade would let the test pass with nothing left
        // to tap through.
        ASSERT_TRUE(engine::FindObjectOfType<SettingsView>()->IsFadingOut()) << "still closing";
        Tap(StartButton("TasksButton"));
        EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::Tasks);
    }
}

// The character select's way on, at every screen shape a phone or a tablet has.
TEST_F(NoDeadEnd, TheCharacterSelectButtonIsOnTheScreenAtEveryShape) {
    const struct {
        int width, height;
    } shapes[] = {{540, 960},   {720, 1280},  {1080, 1920}, {720, 1600},
                  {1080, 2400}, {1536, 2048}, {960, 540},   {1600, 720}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ResetAll();
        engine::Input::SetBackend(&input);
        // Set after the reset and before the scene loads, so the layout is made for this shape
        // from the start rather than resized into it.
        engine::Screen::SetSize(shape.width, shape.height);
        SceneCatalog::RegisterAll();
        // Loads the character select directly, without going through start-up.
        engine::SceneManager::LoadSceneNow(1);
        RunFrames(2);
        CharacterSelect* select = engine::FindObjectOfType<CharacterSelect>();
        ASSERT_NE(select, nullptr);
        engine::Button* choose =
            ButtonOf(select->Characters.front()->GetComponent<engine::RectTransform>(), "SelectButton");
        ASSERT_NE(choose, nullptr);
        const engine::Rect r = choose->GetComponent<engine::RectTransform>()->ScreenRect();
        // The whole button has to fit, edges included: on a screen 540 wide, a button 200 wide
        // passes at x = 340 and fails at x = 341.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= shape.width && r.y + r.height <= shape.height)
            << "at " << r.x << "," << r.y << " size " << r.width << "x" << r.height;
        Tap(choose);
        // A button can be on the screen and still be covered; a load under way proves that the tap
        // reached it.
        EXPECT_NE(select->loadingOperation(), nullptr) << "the race is on its way";
    }
}

// The start screen's back key asks what its popup does: quit the game.
TEST_F(NoDeadEnd, TheBackKeyOnTheStartScreenAsksWhetherToQuitTheGame) {
    BootToStart();
    RunSeconds(1.0);
    Back();
    WaitForPopup(PopupViewState::Exit);
    // Found once and used for both visits: closing the popup loads no scene, so the same view
    // opens again.
    const auto* exit = engine::FindObjectOfType<ExitView>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(
        exit->transform().Find("Panel")->Find("Title")->gameObject()->GetComponent<engine::Text>()->text,
        "Quit the game?");
    Tap(ButtonOf(exit, "CloseButton"));
    RunSeconds(1.5);
    EXPECT_EQ(Views().CurrentPopupViewState(), PopupViewState::None);
    // Shows that closing the popup asks for nothing, so the request seen at the end can only come
    // from the second visit.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Back();
    WaitForPopup(PopupViewState::Exit);
    Tap(ButtonOf(exit, "ExitButton"));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
