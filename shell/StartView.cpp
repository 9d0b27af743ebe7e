#include "shell/StartView.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/progress/ScoreController.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void StartView::OnEnable() {
    UpdateView();
}

void StartView::Update() {
    const GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || game->gameState != GameState::Start) return;
    // As the frame began: the back key that just closed a popup (ExitAction) does not also open this one.
    if (views->PopupViewStateAtFrameStart() == PopupViewState::None &&
        views->CurrentPopupViewState() == PopupViewState::None &&
        engine::Input::ConsumeKeyDown(engine::KeyCode::Escape))  // not also the new popup's way out
        views->ShowPopupView(PopupViewState::Exit);
}

void StartView::Follow(ScoreController& score) {
    const engine::Ref<StartView> self(this);
    score.TotalPointsSpent.Subscribe([self] {
        if (self) self->ForceUpdateView();
    });
}

void StartView::UpdateView() {
    // The saved balance is the race's total points between races.
    if (totalPointsText) totalPointsText->text = std::to_string(SaveController::GetPointCount());
}
