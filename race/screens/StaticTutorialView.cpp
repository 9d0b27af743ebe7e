#include "race/screens/StaticTutorialView.h"

#include "engine/input/Input.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void StaticTutorialView::Update() {
    const GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || game->gameState != GameState::Start) return;
    if (views->CurrentPopupViewState() != PopupViewState::StaticTutorial) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) views->HidePopupView();
}
