/*
 * Handles the answers to the rating popup, each of which ends by hiding it or hides it before
 * going on. The back key is a plain close and works in the start and score states.
 */
#include "shell/RateUsView.h"

#include "engine/input/Input.h"
#include "game/SaveController.h"
#include "services/AdvertisementManager.h"
#include "services/RateUs.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void RateUsView::Update() {
    const GameController* game = GameController::Instance();
    const ViewController* views = ViewController::Instance();
    if (!game || !views) return;
    const bool shown = views->CurrentPopupViewState() == PopupViewState::RateUs ||
                       views->IsPopupViewActive(PopupViewState::RateUs);
    const bool between = game->gameState == GameState::Start || game->gameState == GameState::Score;
    if (shown && between && engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackButtonClicked();
}

void RateUsView::BackButtonClicked() {
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}

void RateUsView::ShowRateUsLater() {
    // Hidden first, so the ad is not requested while the popup is still up.
    BackButtonClicked();
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowHighInterstitialAd();
}

void RateUsView::NeverShowRateUs() {
    SaveController::SetNeverShowRateUs();
    BackButtonClicked();
}

void RateUsView::RateNow() {
    if (rateUs) rateUs->RateNow();
    // Rating sets the same flag as refusing for good, so the service does not ask again.
    SaveController::SetNeverShowRateUs();
    BackButtonClicked();
}
