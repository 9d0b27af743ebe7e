/*
 * Toggles a pause by changing the race sub-state, the time scale and the popup together.
 * TogglePause leaves gameState at Race, so the key test in Update still passes during a pause and
 * the same key resumes.
 */
#include "shell/PauseAction.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/RequireInstance.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void PauseAction::Update() {
    if (RequireInstance<GameController>().gameState == GameState::Race &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape))
        TogglePause();
}

void PauseAction::TogglePause() {
    GameController* game = GameController::Instance();
    if (game->IsGamePaused()) {
        game->SetGameRaceState(GameRaceState::Race);
        engine::Time::SetTimeScale(1.0f);
        RequireInstance<ViewController>().HidePopupView();
    } else {
        game->SetGameRaceState(GameRaceState::Pause);
        engine::Time::SetTimeScale(0.0f);
        RequireInstance<ViewController>().ShowPopupView(PopupViewState::Pause);
    }
}
