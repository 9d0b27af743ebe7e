#include "shell/ExitAction.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/RequireInstance.h"
#include "shell/GameController.h"
#include "shell/SkinsView.h"
#include "shell/ViewController.h"

void ExitAction::Update() {
    if (RequireInstance<GameController>().gameState != GameState::Start ||
        !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    // These answer the back key themselves: the skin bonus goes back to the skins screen, and a skin
    // being drawn is not cut short (its trophies are already spent).
    if (RequireInstance<ViewController>().PopupViewStateAtFrameStart() == PopupViewState::SkinUnlock) return;
    if (const SkinsView* skins = engine::FindObjectOfType<SkinsView>();
        skins && skins->IsSkinUnlockAnimationActive())
        return;
    HideView();
}

void ExitAction::HideView() {
    RequireInstance<ViewController>().HidePopupView();
}

void ExitAction::ExitGame() {
    engine::Application::Quit();
}
