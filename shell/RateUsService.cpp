/*
 * Offers the rating popup when the start screen is clear of other popups. Update waits for that
 * moment and asks once per service object, and WillShowRateUsPopup decides from the race count,
 * track level, stored refusal and last result.
 */
#include "shell/RateUsService.h"

#include "game/SaveController.h"
#include "race/progress/ScoreController.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

namespace HyperCasual::RateUs {

void RateUsService::Awake() {
    if (!*instance_) instance_ = engine::Ref<RateUsService>(this);
}

void RateUsService::OnDestroy() {
    // A duplicate being destroyed must not clear the registered instance.
    if (instance_->Get() == this) instance_ = engine::Ref<RateUsService>();
}

void RateUsService::Update() {
    if (!requestOnStartScreen || requested_) return;
    const GameController* game = GameController::Instance();
    const ViewController* views = ViewController::Instance();
    if (!game || !views || game->gameState != GameState::Start ||
        views->CurrentPopupViewState() != PopupViewState::None)
        return;
    // Set before the conditions are checked, so a refusal also uses up the automatic request.
    requested_ = true;
    RequestRateUs();
}

bool RateUsService::WillShowRateUsPopup() {
    const GameController* game = GameController::Instance();
    const ScoreController* score = ScoreController::Instance();
    const int trackLevel = score ? score->TotalTrackLevel() : SaveController::GetTotalTrackLevel();
    // The minimums are inclusive: 5 races at level 2 qualify, 4 do not.
    if (ScoreController::currentRaceAmount < minimumRaceAmount || trackLevel < minimumTrackLevel ||
        SaveController::IsNeverShowRateUs() || !game || !game->playerWonRace)
        return false;
    // A positive answer restarts the count, so asking again straight away returns false.
    ScoreController::currentRaceAmount = 0;
    return true;
}

void RateUsService::RequestRateUs() {
    if (WillShowRateUsPopup()) ShowRateUsPopUp();
}

void RateUsService::ShowRateUsPopUp() {
    if (ViewController* views = ViewController::Instance()) views->ShowPopupView(PopupViewState::RateUs);
}

}  // namespace HyperCasual::RateUs
