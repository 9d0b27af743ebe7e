#include "app/game/RaceReport.h"

#include <cstdio>

#include "engine/storage/PreferenceStore.h"
#include "race/actors/OpponentController.h"
#include "race/progress/SaveController.h"
#include "race/progress/ScoreController.h"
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
    if (!BalanceOnDisk(score->TotalPoints())) return;
    done_ = true;
    racing_ = false;
    const int racers = static_cast<int>(OpponentController::Instance()->Opponents().size()) + 1;
    std::printf("race %d: track %d place %d/%d points %d total %d\n", ++reported_, trackLevel_,
                score->CurrentRacePosition(), racers, score->CurrentRacePoints(), score->TotalPoints());
    std::fflush(stdout);
}

bool RaceReport::BalanceOnDisk(int balance) const {
    const engine::PreferenceStore onDisk(saveFolder_, engine::PreferenceStore::Access::Peek);
    return onDisk.GetInt(SaveController::PointCountKey, 0) == balance;
}
