/*
 * Closes the settings popup from the back key or its continue button. The back key is handled here
 * in the start state only; the button also covers settings opened over a paused race.
 */
#include "shell/SettingsView.h"

#include "engine/input/Input.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void SettingsView::Update() {
    const GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || game->gameState != GameState::Start) return;
    if (views->CurrentPopupViewState() == PopupViewState::Settings &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape))
        views->HidePopupView();
}

void SettingsView::OnClickContinue() {
    ViewController* views = ViewController::Instance();
    if (!views) return;
    // Opened from the pause panel: hiding every popup would leave the race stopped with no way back.
    const GameController* game = GameController::Instance();
    // Both tests matter: during a race with the pause popup active, the state returns to Pause so
    // the player can still resume from there.
    if (game && game->gameState == GameState::Race && views->IsPopupViewActive(PopupViewState::Pause))
        views->HidePopupView(PopupViewState::Settings, PopupViewState::Pause);
    else
        views->HidePopupView();
}
