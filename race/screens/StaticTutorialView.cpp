/*
 * Closes the tutorial page on Escape, only in the Start state and while this page is the current
 * popup, so other popups keep the key.
 */
#include "race/screens/StaticTutorialView.h"

#include "engine/input/Input.h"
#include "game/RaceFlow.h"
#include "game/ViewFlow.h"

void StaticTutorialView::Update() {
    const RaceFlow* game = RaceFlow::Instance();
    ViewFlow* views = ViewFlow::Instance();
    if (!game || !views || game->CurrentGameState() != GameState::Start) return;
    if (views->CurrentPopupViewState() != PopupViewState::StaticTutorial) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) views->HidePopupView();
}
