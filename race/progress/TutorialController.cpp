/*
 * Decides when the movement hint, the early-race tip and the upgrade request appear and when each
 * counts as passed. Track nodes drive the first two in order: passing the movement hint chooses
 * the tip, and a later node ends it. The upgrade request depends on races run and points held, and
 * its passing is saved through RaceFlow; the other two flags live only in this object.
 */
#include "race/progress/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "game/RaceFlow.h"
#include "game/SaveController.h"
#include "game/ViewBehaviour.h"
#include "race/progress/ScoreController.h"
#include "race/progress/UpgradeController.h"
#include "race/track/TrackController.h"
#include "services/SendDeltaEvent.h"

void TutorialController::LoadEditorValues(const engine::DataReader& reader) {
    movementTutorialFinishNodeIndex = reader.Int("movementTutorialFinishNodeIndex", 0, 100000);
    tipTutorialFinishNodeIndex = reader.Int("tipTutorialFinishNodeIndex", 0, 100000);
    tipTutorialRaceAmount = reader.Int("tipTutorialRaceAmount", 0, 1000000);
    upgradeTutorialRaceRequirement = reader.Int("upgradeTutorialRaceRequirement", 0, 1000000);
    upgradeTutorialUpgradeIndex = reader.Int("upgradeTutorialUpgradeIndex", 0, 2);
    // UpgradeController prices an unknown index as if at level 1, so a wrong number would go
    // unnoticed later.
    if (upgradeTutorialUpgradeIndex < 0 || upgradeTutorialUpgradeIndex > 2)
        reader.Fail("upgradeTutorialUpgradeIndex", "must be 0 (speed), 1 (boost) or 2 (points)");
    if (tipTutorialFinishNodeIndex < 0) reader.Fail("tipTutorialFinishNodeIndex", "must not be negative");
    ftueTipText = reader.String("ftueTipText");
    upgradeTipText = reader.String("upgradeTipText");
    reader.WarnUnread();
}

void TutorialController::Start() {
    RaceFlow* game = RaceFlow::Instance();
    isUpgradeTutorialPassed_ =
        game ? game->SaveSettings().IsTutorialPassed : SaveController::Load().IsTutorialPassed;
    // Has to follow the passed flag, which the check reads first.
    willShowUpgradeTutorial_ = CanShowUpgradeTutorial();
}

// The configured node counts only while there is no track controller; with one, tracks 1 and 3 end
// the hint at node 55 and the others at 45.
int TutorialController::MovementTutorialFinishNodeIndex() const {
    const TrackController* track = TrackController::Instance();
    if (!track) return movementTutorialFinishNodeIndex;
    const int index = track->CurrentTrackIndex();
    return index == 1 || index == 3 ? 55 : 45;
}

int TutorialController::TotalRaceAmount() const {
    const ScoreController* score = ScoreController::Instance();
    return score ? score->TotalRaceAmount() : 0;
}

bool TutorialController::CanShowUpgradeTutorial() const {
    if (isUpgradeTutorialPassed_ || TotalRaceAmount() < upgradeTutorialRaceRequirement) return false;
    const ScoreController* score = ScoreController::Instance();
    const UpgradeController* upgrades = UpgradeController::Instance();
    return score && upgrades &&
           score->IsEnoughTotalPoints(upgrades->GetUpgradePrice(upgradeTutorialUpgradeIndex));
}

// Compares with >= so a jump over the exact node still counts. With the default tip node of 110, a
// first report of node 120 passes both tutorials in one call, the tip being chosen just before it
// is marked passed.
void TutorialController::PlayerReachedNode(int node) {
    if (!isMovementTutorialPassed_ && node >= MovementTutorialFinishNodeIndex()) {
        SetMovementTutorialPassed();
        EnableTipTutorial();
    }
    if (!isTipTutorialPassed_ && node >= TipTutorialFinishNodeIndex()) SetTipTutorialPassed();
}

void TutorialController::EnableUpgradeTutorial() {
    // Asked again here because the points may have changed since Start.
    if (!CanShowUpgradeTutorial()) {
        willShowUpgradeTutorial_ = false;
        return;
    }
    willShowUpgradeTutorial_ = true;
    if (upgradeTutorialView) upgradeTutorialView->Enable(false);
    SendDeltaEvent::TutorialScheme("1", 0, "watchedToturial", 2);
}

void TutorialController::EnableMovementTutorial() {
    // The start screen's hint must not ride along into the race.
    Hide(upgradeTutorialView.Get());
    if (movementTutorialView && !isMovementTutorialPassed_) movementTutorialView->Enable(false);
}

void TutorialController::SetMovementTutorialPassed() {
    Hide(movementTutorialView.Get());
    isMovementTutorialPassed_ = true;
}

// With tipTutorialRaceAmount at 3, totals of 0 to 2 races get the early tip and from 3 on the
// upgrade tip, the latter only if UpgradeController reports a skipped upgrade. The stored mark is
// cleared first and set again only for the upgrade tip.
void TutorialController::EnableTipTutorial() {
    const UpgradeController* upgrades = UpgradeController::Instance();
    const bool skipped = upgrades && upgrades->DidPlayerSkipUpgrade();
    SaveController::SetTutorialTextShown(0);
    const int races = TotalRaceAmount();
    if (!isTipTutorialPassed_ && races < tipTutorialRaceAmount) {
        TipShown.Raise(ftueTipText);
        return;
    }
    if (skipped && races >= tipTutorialRaceAmount) {
        TipShown.Raise(upgradeTipText);
        SaveController::SetTutorialTextShown(1);
    }
}

void TutorialController::SetTipTutorialPassed() {
    Hide(tipTutorialView.Get());
    isTipTutorialPassed_ = true;
}

void TutorialController::SetUpgradeTutorialPassed() {
    // At once: the card it lit shows its new level now, with no fading hint over it.
    if (upgradeTutorialView && upgradeTutorialView->IsActive()) upgradeTutorialView->Disable(true);
    // Both flags change before the refresh, so a view that asks during it finds the tutorial over.
    isUpgradeTutorialPassed_ = true;
    willShowUpgradeTutorial_ = false;
    if (UpgradeController* upgrades = UpgradeController::Instance()) upgrades->ForceUpdateAllUpgradeViews();
    if (RaceFlow* game = RaceFlow::Instance()) {
        game->SaveSettings().IsTutorialPassed = true;
        game->SaveCurrentSettings();
    }
}

void TutorialController::Disable() {
    Hide(movementTutorialView.Get());
    Hide(upgradeTutorialView.Get());
}

// Skipping a view that is already fading keeps repeated calls from starting its fade again.
void TutorialController::Hide(ViewBehaviour* view) {
    if (view && view->IsActive() && !view->IsFadingOut()) view->Disable(false);
}
