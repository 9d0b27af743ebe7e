/*
 * Deactivates its own object; a request for the board just writes a log line.
 */
#include "race/screens/Leaderboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Leaderboard::ShowLeaderboard() {
    engine::Log::Info("requestLeaderboard");
}

void Leaderboard::Hide() {
    gameObject()->SetActive(false);
}
