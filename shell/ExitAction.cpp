#include "shell/ExitAction.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void ExitAction::Update() {
    if (GameController::Instance()->gameState == GameState::Start &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape))
        HideView();
}

void ExitAction::HideView() {
    ViewController::Instance()->HidePopupView();
}

void ExitAction::ExitGame() {
    engine::Application::Quit();
}
