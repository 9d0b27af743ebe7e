/*
 * Plays the game from start-up through character choice, race and score, and checks the order of
 * states, scene loads, pauses and saves. The tests act as a player would, by clicking state
 * buttons, pressing the back key and queuing focus or pause notifications, and then run frames
 * until the effect shows. Log messages serve as the record of the start-up order, and a
 * subscription to state changes does so for the race. Saved values have to be written before the
 * boot, because the game reads them once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameEventAssets.h"
#include "game/SaveController.h"
#include "race/actors/CharacterSelect.h"
#include "race/progress/ScoreController.h"
#include "shell/GameStateAction.h"
#include "shell/ViewController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

using engine::Log;

class LevelRecorder : public Korvane::GameEvents::IGameEventListener {
  public:
    std::vector<int> levels;
    // The level number has to arrive as an int; another type would make the cast throw.
    void OnEventRaised(const std::any& v) override { levels.push_back(std::any_cast<int>(v)); }
};

class GameFlow : public RaceSceneTest {
  protected:
    // Clicks the first button found that leads to the wanted state and returns at once. FAIL ends
    // this helper alone, so the calling test goes on after a missing button and reports further
    // errors.
    void Press(GameState target) {
        for (auto* action : engine::FindObjectsOfType<GameStateAction>())
            if (action->gameState == target) return action->button()->Click();
        FAIL() << "no button for " << kGameStateNames.Name(target);
    }

    void Back() {
        // The key press is queued and handled by the frame that follows.
        input.KeyPress(engine::KeyCode::Escape);
        RunFrames(1);
    }
};

TEST_F(GameFlow, StartUpHoldsTwoSecondsThenReachesTheRaceStart) {
    engine::LogCapture log;
    engine::SceneManager::LoadSceneNow(0);
    // Stopping at 1.9 seconds, just short of the two-second hold, proves that the next scene is
    // not requested early.
    RunSeconds(1.9);
    EXPECT_TRUE(log.Matching("SceneManager: loading scene selectCharacter").empty());
    // The character select scene waits for a choice.
    for (int i = 0; i < 600 && !engine::FindObjectOfType<CharacterSelect>(); ++i)
        RunFrames(1);
    ASSERT_NE(engine::FindObjectOfType<CharacterSelect>(), nullptr);
    engine::FindObjectOfType<CharacterSelect>()->selectChar1(0);
    RunUntil(GameState::Start);
    // Focus and pause notifications during the hold change nothing.
    EXPECT_EQ(log.Matching("SceneManager: loading scene selectCharacter").size(), 1u);
    const std::vector<std::string> expected{"GameController: Loaded Main scene.", "Set game state: Loading",
                                            "GameController: Loaded Track scene: Track1",
                                            "Set game state: Start"};
    // Only the expected messages are kept, in the order they were logged. Other log lines may come
    // and go, but a repeated, missing or swapped step makes the lists differ.
    std::vector<std::string> flow;
    for (const auto& e : log.Entries())
        if (std::find(expected.begin(), expected.end(), e.message) != expected.end())
            flow.push_back(e.message);
    EXPECT_EQ(flow, expected);
    EXPECT_TRUE(log.Contains("show ads"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
}

TEST_F(GameFlow, ShowAdsAndTheRaceStartEachComeOneFrameAfterTheirLoad) {
    engine::LogCapture log;
    const std::vector<std::string> watched{"SceneManager: loading scene selectCharacter", "show ads",
                                           "GameController: Loaded Track scene: Track1",
                                           "Set game state: Start"};
    // Holds the frame in which each watched message first appeared, with -1 for not yet seen.
    std::vector<int> frameOf(watched.size(), -1);
    engine::SceneManager::LoadSceneNow(0);
    bool chosen = false;
    // The loop ends when the last message has appeared, or after 2000 frames if it does not.
    for (int frame = 0; frame < 2000 && frameOf.back() < 0; ++frame) {
        RunFrames(1);
        for (size_t i = 0; i < watched.size(); ++i)
            if (frameOf[i] < 0 && !log.Matching(watched[i]).empty()) frameOf[i] = frame;
        // The choice is made once, in the first frame where the scene is there, because the race
        // load waits for it.
        if (!chosen)
            if (auto* select = engine::FindObjectOfType<CharacterSelect>()) {
                select->selectChar1(0);
                chosen = true;
            }
    }
    // Without these two guards a message that was not logged would enter the sums below as -1, and
    // a message in frame 0 would then look like a correct successor.
    ASSERT_GE(frameOf[0], 0);
    ASSERT_GE(frameOf[2], 0);
    EXPECT_EQ(frameOf[1], frameOf[0] + 1);
    EXPECT_EQ(frameOf[3], frameOf[2] + 1);
}

TEST_F(GameFlow, StartUpIgnoresFocusAndPauseDuringTheHold) {
    engine::LogCapture log;
    engine::SceneManager::LoadSceneNow(0);
    RunSeconds(0.5);
    // The notifications come in the order of leaving and returning: focus goes first and comes
    // back last.
    engine::Application::QueueFocus(false);
    engine::Application::QueuePause(true);
    RunSeconds(0.5);
    engine::Application::QueuePause(false);
    engine::Application::QueueFocus(true);
    // Together the waits make four seconds, well past the two-second hold. One load entry then
    // means that the interruption neither blocked the start-up nor set it off twice.
    RunSeconds(3.0);
    EXPECT_EQ(log.Matching("SceneManager: loading scene selectCharacter").size(), 1u);
}

TEST_F(GameFlow, ARaceRunsStartRaceScoreAndSavesAtTheEnd) {
    LevelRecorder recorder;
    // The recorder listens before the boot, so a level start raised too early, during loading,
    // would show up in its list.
    GameEventAssets::levelStarted().RegisterListener(&recorder);
    BootToStart();
    std::vector<std::pair<GameState, GameState>> changes;
    // The handler runs before the new state is stored, so code that reads gameState inside it gets
    // the state being left.
    game()->GameStateChangedEvent.Subscribe([&](GameState from, GameState to) {
        EXPECT_EQ(game()->gameState, from);  // the notification still sees the old state
        changes.push_back({from, to});
    });

    Press(GameState::Race);
    EXPECT_EQ(game()->gameState, GameState::Race);
    EXPECT_EQ(game()->gameRaceState, GameRaceState::Race);
    // The event carries the level number, which is 1 with no saved progress.
    EXPECT_EQ(recorder.levels, (std::vector<int>{1}));

    RunUntil(GameState::Score);
    // The default of -1 tells a value that was not saved from a saved zero; one finished race must
    // have written 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::TotalRaceAmountKey, -1), 1);
    EXPECT_EQ(ViewController::Instance()->CurrentViewState(), ViewState::Score);

    Press(GameState::Start);  // continue: reload the race scene
    RunUntil(GameState::Start);
    EXPECT_EQ(changes.front(), std::make_pair(GameState::Start, GameState::Race));
    // Ending with Loading to Start shows that continuing went through a full reload and did not
    // jump straight back from the score.
    EXPECT_EQ(changes.back(), std::make_pair(GameState::Loading, GameState::Start));
    // The reload brings the game back to the start screen without raising another level start.
    EXPECT_EQ(recorder.levels.size(), 1u);
    // The event is shared and the recorder is a local, so it must be taken off before the test
    // returns.
    GameEventAssets::levelStarted().UnregisterListener(&recorder);
}

TEST_F(GameFlow, AStateButtonActsOnceUntilEnabledAgain) {
    BootToStart();
    GameStateAction* start = nullptr;
    for (auto* action : engine::FindObjectsOfType<GameStateAction>())
        if (action->gameState == GameState::Race) start = action;
    ASSERT_NE(start, nullptr);
    int changes = 0;
    game()->GameStateChangedEvent.Subscribe([&](GameState, GameState) { ++changes; });
    start->button()->Click();
    // The second click has to be ignored, or the state change would be announced twice.
    start->button()->Click();
    EXPECT_EQ(changes, 1);
    // Disabling and enabling the action makes its button usable again, as happens when its screen
    // is shown anew.
    start->SetEnabled(false);
    start->SetEnabled(true);
    EXPECT_TRUE(start->button()->interactable);
}

TEST_F(GameFlow, FocusLossPausesOnlyDuringTheRaceAndRegainingItDoesNotResume) {
    BootToStart();
    // On the start screen the loss of focus neither pauses nor opens a popup; the same
    // notification during the race does both.
    engine::Application::QueueFocus(false);
    RunFrames(1);
    EXPECT_FALSE(game()->IsGamePaused());
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::None);

    Press(GameState::Race);
    engine::Application::QueueFocus(false);
    RunFrames(1);
    // Getting focus back leaves the pause and its popup in place, and so does the end of a
    // background pause further down. The player has to resume.
    engine::Application::QueueFocus(true);
    RunFrames(1);
    EXPECT_TRUE(game()->IsGamePaused());
    EXPECT_EQ(game()->gameRaceState, GameRaceState::Pause);
    EXPECT_TRUE(ViewController::Instance()->IsPopupViewActive(PopupViewState::Pause));

    engine::Application::QueuePause(false);
    RunFrames(1);
    EXPECT_TRUE(game()->IsGamePaused());
    game()->SetGameState(GameState::Score);  // any state change resumes first
    EXPECT_FALSE(game()->IsGamePaused());
    // Resuming also puts the race state back to Race, even though the game has moved on to the
    // score.
    EXPECT_EQ(game()->gameRaceState, GameRaceState::Race);
}

TEST_F(GameFlow, GoingToTheBackgroundPausesOnlyDuringTheRace) {
    BootToStart();
    engine::Application::QueuePause(true);
    RunFrames(1);
    EXPECT_FALSE(game()->IsGamePaused());

    Press(GameState::Race);
    // The pause comes from the background notification alone, with no loss of focus beforehand, so
    // each of the two is enough on its own.
    engine::Application::QueuePause(true);
    RunFrames(1);
    EXPECT_TRUE(game()->IsGamePaused());
    EXPECT_EQ(game()->gameRaceState, GameRaceState::Pause);
    EXPECT_TRUE(ViewController::Instance()->IsPopupViewActive(PopupViewState::Pause));
}

// The back key depends on the game state. On the start screen it closes an open popup, in the race
// it switches pause and its popup on and off, and on the score screen it leaves both the popup and
// the pause state alone.
TEST_F(GameFlow, BackKeyTogglesPauseInRaceAndHidesPopupsAtStart) {
    BootToStart();
    ViewController::Instance()->ShowPopupView(PopupViewState::Settings);
    Back();
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::None);
    EXPECT_FALSE(game()->IsGamePaused());

    Press(GameState::Race);
    Back();
    EXPECT_TRUE(game()->IsGamePaused());
    EXPECT_TRUE(ViewController::Instance()->IsPopupViewActive(PopupViewState::Pause));
    RunSeconds(1.0);  // paused: the race does not move on
    EXPECT_EQ(game()->gameState, GameState::Race);
    Back();
    EXPECT_FALSE(game()->IsGamePaused());
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::None);

    RunUntil(GameState::Score);
    ViewController::Instance()->ShowPopupView(PopupViewState::Settings);
    Back();
    EXPECT_FALSE(game()->IsGamePaused());
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::Settings);
}

// A time scale equal to the smallest positive float, about 1.4e-45, still counts as paused, while
// twice that value counts as running. A larger tolerance would report the second case as paused.
TEST_F(GameFlow, PauseThresholdIsTheSmallestDenormal) {
    BootToStart();
    engine::Time::SetTimeScale(std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(game()->IsGamePaused());
    engine::Time::SetTimeScale(std::numeric_limits<float>::denorm_min() * 2);
    EXPECT_FALSE(game()->IsGamePaused());
}

TEST_F(GameFlow, SettingsLoadOnceAndMirrorTheSave) {
    // Both values are written ahead of the boot because the settings take them over during
    // loading.
    engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, 4);
    engine::PlayerPrefs::SetInt(SaveController::AdsDisabledKey, 1);
    BootToStart();
    EXPECT_EQ(game()->GameSettings().TrackLevel, 4);
    // The saved flag has the opposite sense: 1 for disabled turns AdsEnabled off.
    EXPECT_FALSE(game()->GameSettings().AdsEnabled);
    EXPECT_TRUE(game()->DefaultGameSettings().AdsEnabled);  // the editor's copy is kept as it was

    // The 9 is written behind the game's back, so the final check can tell whether the held 4 or
    // the newer value ends up in the save.
    engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, 9);
    Press(GameState::Race);
    RunUntil(GameState::Score);
    // Loaded once per process: the later write is not read back, and Score saves the held record.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::TotalTrackLevelKey, 0), 4);
}

}  // namespace
