/*
 * Runs the popup that pays out race points, plain or doubled, and then picks the next screen. The
 * plain path enters at CollectPoints; an earned reward goes through OnRewardEarned and
 * OnDoublePoints, whose routine counts the amount up before calling CollectPoints itself.
 * CollectPoints awards the points, then starts the total's count-up and MoveOn side by side. Flags
 * shared by these steps keep a second press, reward or payout from repeating the work.
 */
#include "race/screens/ScoreDoubleView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/GameStateSwitch.h"
#include "game/RaceFlow.h"
#include "game/ViewFlow.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "race/progress/TaskController.h"
#include "race/screens/CollectPointsAction.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "services/AudioController.h"
#include "services/SendDeltaEvent.h"

void ScoreDoubleView::OnEnable() {
    if (doubledStamp) doubledStamp->SetActive(isDoublePointsInitialized);
    const ScoreController* score = ScoreController::Instance();
    // Until the race is over the amounts are not final, so the fields are left as they are.
    if (!score || !score->IsRaceOver()) return;
    // Both amounts are stored now, so the count-ups use fixed figures instead of asking the
    // controller again after the payout.
    normalCollectAmount = score->CurrentRacePoints();
    doubleCollectAmount = score->GetRacePoints(CollectType::Double);
    UpdateView();
    isBackButtonPressed = false;
}

void ScoreDoubleView::UpdateView() {
    const ScoreController* score = ScoreController::Instance();
    if (!score) return;
    // This is the total before the payout, and the count-up in CountTotalUp starts from it.
    initialTotalPoints = score->TotalPoints();
    if (totalPointsText) totalPointsText->text = std::to_string(initialTotalPoints);
    if (pointsText) pointsText->text = std::to_string(normalCollectAmount);
}

void ScoreDoubleView::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    const ViewFlow* views = ViewFlow::Instance();
    const RaceFlow* game = RaceFlow::Instance();
    // The back key acts when this popup is the current one, the rating popup is not over it and
    // the game is in the score state.
    if (!views || !game || views->CurrentPopupViewState() != PopupViewState::DoublePoints) return;
    if (views->IsPopupViewActive(PopupViewState::RateUs) || game->CurrentGameState() != GameState::Score)
        return;
    if (isAnyCollectButtonPressed || isBackButtonPressed) return;
    // Set before collecting, so another press of the key while the popup closes is ignored.
    isBackButtonPressed = true;
    SendDeltaEvent::PopUp("postLevel", "back button", "erned points popup", "initiated");
    if (collectAction) collectAction->Collect();
}

void ScoreDoubleView::SetCollectButtonPressed() {
    isAnyCollectButtonPressed = true;
    // Both buttons are locked together, so choosing one rules out the other.
    for (const auto& button : {collectButton, doubleButton})
        if (button) button->interactable = false;
}

void ScoreDoubleView::CollectPoints(CollectType collectType) {
    // The points are paid once, whichever path arrives first.
    if (isPointsCollected) return;
    isPointsCollected = true;
    // The controller adds the points here; the text still shows the old total, and the routine
    // below catches it up.
    if (ScoreController* score = ScoreController::Instance()) score->CollectRacePoints(collectType);
    if (AudioController* audio = AudioController::Instance())
        audio->PlayVibration(engine::HapticKind::Selection);
    StartRoutine(
        CountTotalUp(collectType == CollectType::Double ? doubleCollectAmount : normalCollectAmount));
    StartRoutine(MoveOn());
}

void ScoreDoubleView::OnRewardEarned() {
    isRewardPending = false;
    // A reward arriving after a collect button was pressed changes nothing more.
    if (isAnyCollectButtonPressed) return;
    SetCollectButtonPressed();
    SendDeltaEvent::PopUp("postLevel", "collect", "earned points popup", "initiated");
    OnDoublePoints();
}

void ScoreDoubleView::OnDoublePoints() {
    if (isDoublePointsInitialized) return;
    // Also read by OnEnable, which shows the stamp again if the view is re-enabled after doubling.
    isDoublePointsInitialized = true;
    if (doubledStamp) doubledStamp->SetActive(true);
    if (doubleButton) {
        doubleButton->interactable = false;
        // The pulse is stopped because the button can no longer be pressed.
        if (auto* pulse = doubleButton->GetComponent<PulsingButtonAnimator>()) pulse->StopPulsing();
    }
    StartRoutine(DoublePointsRoutine());
}

// Counts the shown amount up to the doubled one, then makes the payout, so the points are not
// awarded until the animation has ended.
engine::Routine ScoreDoubleView::DoublePointsRoutine() {
    co_await engine::Seconds{scoreDoubleDelay};
    float t = 0.0f;
    for (;;) {
        // Clamping makes the last step land exactly on 1, so the final text is the full amount
        // even after a long frame.
        t = engine::Mathf::Clamp01(t + engine::Time::DeltaTime() * scoreDoubleSpeed);
        // From 50 to 100, t = 0.5 shows 75.
        const float value = static_cast<float>(normalCollectAmount) +
                            static_cast<float>(doubleCollectAmount - normalCollectAmount) * t;
        if (pointsText) pointsText->text = std::to_string(engine::Mathf::RoundToInt(value));
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    // Leaves the final amount on screen for a frame before the payout.
    co_await engine::NextFrame{};
    CollectPoints(CollectType::Double);
}

engine::Routine ScoreDoubleView::CountTotalUp(int added) {
    co_await engine::Seconds{scoreDoubleDelay};
    float t = 0.0f;
    for (;;) {
        t = engine::Mathf::Clamp01(t + engine::Time::DeltaTime() * scoreDoubleSpeed);
        // A total of 200 with 50 added shows 225 at t = 0.5.
        const float value = static_cast<float>(initialTotalPoints) + static_cast<float>(added) * t;
        if (totalPointsText) totalPointsText->text = std::to_string(engine::Mathf::RoundToInt(value));
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    // MoveOn waits for this flag when there are no tasks to show.
    isTotalCountedUp = true;
}

bool ScoreDoubleView::AllTasksPreviouslyCompleted() {
    const TaskController* tasks = TaskController::Instance();
    return tasks && tasks->AllTasksPreviouslyCompleted();
}

// Chooses the next screen after a fixed delay, first match first: the iron-tube promotion, a state
// switch if all tasks were done before, back to the score screen if there are no tasks, else the
// tasks popup. The delay does not depend on the total's count-up.
engine::Routine ScoreDoubleView::MoveOn() {
    co_await engine::Seconds{collectPointsDelay};
    ViewFlow* views = ViewFlow::Instance();
    if (!views) co_return;
    const ScoreController* score = ScoreController::Instance();
    const OpponentController* opponents = OpponentController::Instance();
    // The promotion gives way to a newly unlocked daily skin, to a player already on the iron tube
    // and to an active Ftue.
    const bool ironTube = score && score->CanShowIronTubePromotion() && !score->JustUnlockedDailySkin() &&
                          !PlayerController::IsIronTube() && !(opponents && opponents->IsFtueActive());
    if (ironTube) {
        views->HideViews();
        views->HidePopupView();
        views->ShowPopupView(PopupViewState::IronTube);
        co_return;
    }
    if (AllTasksPreviouslyCompleted()) {
        // Takes the first switch found among the children; with none found, the routine ends
        // without changing the screen.
        auto actions = gameObject()->GetComponentsInChildren<GameStateSwitch>(true);
        if (!actions.empty()) actions.front()->SwitchGameState();
        co_return;
    }
    TaskController* tasks = TaskController::Instance();
    // A missing controller is treated like an empty task list.
    if (!tasks || tasks->Tasks().empty()) {
        // No daily tasks to show: back to the score screen, whose continue
        // button starts the next race, once the total has counted up.
        co_await engine::Until{[this] { return isTotalCountedUp; }};
        views->HidePopupView();
        co_return;
    }
    // The views and the current popup are hidden before the tasks popup is shown; the other order
    // would have HidePopupView act after the new popup was up.
    views->HideViews();
    views->HidePopupView();
    views->ShowPopupView(PopupViewState::Tasks);
}
