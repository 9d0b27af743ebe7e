#include "shell/SettingsView.h"

#include "engine/input/Input.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void SettingsView::Update() {
    const GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || views->CurrentPopupViewState() != PopupViewState::Settings) return;
    // On the start screen and over the pause panel alike the back key does what Continue does.
    if ((game->gameState == GameState::Start || game->gameState == GameState::Race) &&
        engine::Input::ConsumeKeyDown(engine::KeyCode::Escape))
        OnClickContinue();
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
