/*
 * Drives a race scene frame by frame for tests: pointer and key events go in through a scripted
 * backend, frames are run, and the resulting state is checked. SetUp installs the backend and
 * registers the scenes, so it has to run before a scene is loaded. BootToStart then brings the
 * game to the start screen, and StartRace takes it from there into the race. The waits are
 * bounded, so a state that never comes fails the test rather than hanging it.
 */
#pragma once

#include <functional>
#include <string>

#include "app/scenes/SceneCatalog.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "race/actors/CharacterController.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "shell/ViewController.h"
#include "tests/TestWorld.h"

// A race scene with its track loaded, waiting on the start screen.
class RaceSceneTest : public TestWorld {
  protected:
    engine::ScriptedInput input;

    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetBackend(&input);
        SceneCatalog::RegisterAll();
    }

    GameController* game() { return GameController::Instance(); }

    void RunUntil(GameState state, int maxFrames = 8000) {
        // The controller is looked up again on every pass, and a null one counts as not there yet.
        for (int i = 0; i < maxFrames && !(game() && game()->gameState == state); ++i)
            RunFrames(1);
        // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for
        // itself.
        ASSERT_TRUE(game() && game()->gameState == state) << "never reached " << kGameStateNames.Name(state);
    }

    void BootToStart() {
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        RunUntil(GameState::Start);
    }

    void RunUntilTrue(const std::function<bool()>& done, double limit = 20.0) {
        // done is called before every frame and once more in the assertion, so it must have no
        // side effects.
        for (double t = 0; t < limit && !done(); t += kFrame)
            RunFrames(1);
        ASSERT_TRUE(done()) << "not reached within " << limit << " s";
    }
    // A finger on the middle of the button: it must be the button found there.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vector2 centre = button->GetComponent<engine::RectTransform>()->ScreenRect().center();
        ASSERT_EQ(engine::EventSystem::ButtonAt(centre), button)
            << button->gameObject()->name << " cannot be pressed where it is drawn";
        input.Click(centre);
        RunFrames(1);
    }
    void Back() {
        input.KeyPress(engine::KeyCode::Escape);
        RunFrames(1);
    }
    static engine::Button* ButtonOf(const engine::Component* view, const std::string& name) {
        for (engine::Button* button : view->gameObject()->GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject()->name == name) return button;
        return nullptr;
    }
    void WaitForPopup(PopupViewState popup) {
        RunUntilTrue([popup] { return ViewController::Instance()->IsPopupViewActive(popup); });
        RunSeconds(1.0);  // faded in
    }

    void StartRace() {
        // Sets both states directly, without pressing the start button.
        game()->SetGameState(GameState::Race);
        game()->SetGameRaceState(GameRaceState::Race);
    }
};
