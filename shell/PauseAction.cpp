#include "shell/PauseAction.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/RequireInstance.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void PauseAction::Update() {
    using engine::Input;
    using engine::KeyCode;
    GameController& game = RequireInstance<GameController>();
    if (game.gameState != GameState::Race) return;
    // The pause key (P, or a controller's Start) toggles from anywhere in a race; the back key only goes
    // back one step, so a popup over the pause panel (its settings) answers it first.
    const PopupViewState popup = RequireInstance<ViewController>().CurrentPopupViewState();
    const bool back = (popup == PopupViewState::None || popup == PopupViewState::Pause) &&
                      Input::ConsumeKeyDown(KeyCode::Escape);
    if (back || Input::ConsumeKeyDown(KeyCode::Pause)) {
        TogglePause();
    } else if (Input::GamepadLostThisFrame() && Input::lastDevice() == engine::InputDevice::Gamepad &&
               !game.IsGamePaused()) {
        // The controller in the player's hands went away: the race waits for them.
        TogglePause();
    }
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
