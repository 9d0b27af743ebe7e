#include "race/progress/ScoreController.h"

#include <algorithm>

#include "shell/GameController.h"

void ScoreController::Start() {
    totalTrackLevel_ = std::clamp(GameController::Instance()->SaveSettings().TotalTrackLevel, 1, 100);
}

void ScoreController::Initialize() {
    isRaceOver_ = false;
}

void ScoreController::Enable() {
    Invoke([this] { SetRaceOver(); }, standInRaceSeconds);
}

void ScoreController::SetRaceOver() {
    if (isRaceOver_) return;
    isRaceOver_ = true;
    GameController::Instance()->SaveSettings().TotalRaceAmount++;
    Invoke([] { GameController::Instance()->SetGameState(GameState::Score); }, scoreGameStateDelay);
}
