/*
 * Polls the game once a frame and reports a race when its points have settled. Tick arms itself in
 * the Race state, then waits in the Score state until the points are collected and the balance on
 * disk equals the one in memory. Only then does it number the race and have Row read the figures
 * from the live controllers, so both must happen before the next race changes them. The result
 * goes either to the career output or to stdout and the run report.
 */
#include "app/game/RaceReport.h"

#include <cstdio>

#include "app/game/CareerOutput.h"
#include "app/game/RunReport.h"
#include "engine/storage/PreferenceStore.h"
#include "game/RequireInstance.h"
#include "game/SaveController.h"
#include "race/actors/Opponent.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "shell/GameController.h"

void RaceReport::Tick() {
    GameController* game = GameController::Instance();
    ScoreController* score = ScoreController::Instance();
    if (!game || !score) return;
    if (game->gameState == GameState::Race && !racing_) {
        racing_ = true;
        done_ = false;
        trackLevel_ = score->TotalTrackLevel();  // before a win raises it
    }
    if (game->gameState != GameState::Score || done_ || !racing_ || !score->HasCollected()) return;
    // Returning here leaves both flags as they are, so the check runs again on the next frame
    // until the save catches up.
    if (!BalanceOnDisk(score->TotalPoints())) return;
    done_ = true;
    racing_ = false;
    // The opponent list leaves out the player, hence the 1: four opponents make five racers.
    const int racers = static_cast<int>(RequireInstance<OpponentController>().Opponents().size()) + 1;
    char line[128];
    // The counter is raised here, before Row reads it, so the line and the row carry the same
    // number; the first race is 1.
    std::snprintf(line, sizeof line, "race %d: track %d place %d/%d points %d total %d", ++reported_,
                  trackLevel_, score->CurrentRacePosition(), racers, score->CurrentRacePoints(),
                  score->TotalPoints());
    if (career_) {
        career_->Line(line);
        career_->Row(Row(racers));
        return;
    }
    std::printf("%s\n", line);
    std::fflush(stdout);
    if (runReport_) runReport_->AddRace(Row(racers));
}

RaceRow RaceReport::Row(int racers) const {
    const ScoreController& score = *ScoreController::Instance();
    RaceRow row;
    row.race = reported_;
    row.trackLevel = trackLevel_;
    row.place = score.CurrentRacePosition();
    row.racers = racers;
    row.points = score.CurrentRacePoints();
    row.doubled = score.WasDoubled();
    row.total = score.TotalPoints();
    for (int i = 0; i < 3; ++i)
        row.upgradeLevels[i] = SaveController::GetUpgradeLevel(i);
    row.trophies = score.TotalTrophies();
    const PhysicsController* physics = PhysicsController::Instance();
    if (!physics) return row;
    if (const PlayerController* player = PlayerController::Instance())
        if (const PhysicsCharacter* body = physics->Find(player->Movement())) {
            row.playerBoosters = body->Taken().boosters;
            row.playerRamps = body->Taken().ramps;
        }
    // Boosters and ramps come from the same opponent, not from two separate maxima. A tie keeps
    // the earlier one: with 2, 5 and 5 boosters the second opponent's pair stands.
    for (const Opponent* opponent : RequireInstance<OpponentController>().Opponents()) {
        const PhysicsCharacter* body = opponent ? physics->Find(opponent->Movement()) : nullptr;
        if (body && body->Taken().boosters > row.opponentBoosters) {
            row.opponentBoosters = body->Taken().boosters;
            row.opponentRamps = body->Taken().ramps;
        }
    }
    return row;
}

bool RaceReport::BalanceOnDisk(int balance) const {
    // A separate store is opened on the folder because the live one could hold values not yet
    // written. An absent key counts as 0.
    const engine::PreferenceStore onDisk(saveFolder_, engine::PreferenceStore::Access::Peek);
    return onDisk.GetInt(SaveController::PointCountKey, 0) == balance;
}
