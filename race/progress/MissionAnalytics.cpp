/*
 * Supplies the race mode's state to the analytics facade. Install hands over callbacks, so values
 * are read from the save and the live controllers when the facade asks, not when it is installed.
 * The start and finish calls build their mission parameters afresh each time, and the race count
 * passed in decides whether a tutorial step is sent too.
 */
#include "race/progress/MissionAnalytics.h"

#include <iterator>
#include <string>

#include "game/SaveController.h"
#include "race/actors/CharacterController.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "race/progress/UpgradeController.h"
#include "services/SendDeltaEvent.h"
#include "services/SessionState.h"

namespace {

using P = SendDeltaEvent::EventParams;

SendDeltaEvent::MissionValues CurrentValues() {
    SendDeltaEvent::MissionValues v;
    const int skin = SaveController::GetDefaultSkinIndex();
    constexpr int kSkinNames = static_cast<int>(std::size(CharacterController::skinNames));
    // A skin index outside the name table is sent as its number, so -1 gives "-1" instead of
    // reading past the array.
    v.skinName = skin >= 0 && skin < kSkinNames ? CharacterController::skinNames[skin] : std::to_string(skin);
    v.tubeName = std::to_string(SaveController::GetDefaultSkinTubeIndex() + 1);
    v.toolTipShown = SaveController::IsTutorialToolTipShown();
    v.textUpgradeShown = SaveController::IsTutorialTextShown();
    if (const UpgradeController* upgrades = UpgradeController::Instance())
        v.upgradeBefore = upgrades->DidUpgradeBeforeRace ? 1 : 0;
    // A controller without an instance leaves its fields at their defaults.
    if (const ScoreController* score = ScoreController::Instance()) {
        v.userScore = score->CurrentRacePoints();
        v.userLevel = score->CurrentRacePosition();
    }
    if (const PlayerController* player = PlayerController::Instance()) {
        v.totalBumpedByOthers = player->GetBumpedByOthers();
        v.totalBumpedOthers = player->GetBumpedInOthers();
    }
    return v;
}

SendDeltaEvent::Parameters Mission() {
    const std::string level = std::to_string(SaveController::GetTotalTrackLevel());
    const OpponentController* opponents = OpponentController::Instance();
    const ScoreController* score = ScoreController::Instance();
    // SetRaceOver sets this flag on a lost race and clears it on a won one, so a start after a
    // loss is a "retry".
    const bool reload = score && score->sessionState && score->sessionState->isReload;
    return {{P::missionID, level},
            {P::missionName, "track_level_" + level},
            {P::missionStartedType, reload ? "retry" : "new"},
            {P::isTutorial, opponents && opponents->IsFtueActive() ? "1" : "0"}};
}

}  // namespace

void MissionAnalytics::Install() {
    SendDeltaEvent::missionValues = &CurrentValues;
    SendDeltaEvent::missionId = [] { return std::to_string(SaveController::GetTotalTrackLevel()); };
}

void MissionAnalytics::MissionStarted(int totalRaceAmount) {
    SendDeltaEvent::MissionStarted(Mission());
    // The count holds finished races, so 1 at a start means the second race is beginning.
    if (totalRaceAmount == 1) SendDeltaEvent::TutorialScheme("1", 1, "startedSecondRun", 4);
}

void MissionAnalytics::MissionFinished(bool won, int totalRaceAmount) {
    if (won)
        SendDeltaEvent::MissionCompleted(Mission());
    else
        SendDeltaEvent::MissionFailed(Mission());
    // SetRaceOver raises the count before calling here, so 1 means the first race has just ended.
    if (totalRaceAmount == 1) SendDeltaEvent::TutorialScheme("0", 0, "madeOneRun", 1);
}
