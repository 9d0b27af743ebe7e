/*
 * Names the states of the game and of the race within it, with a table pairing each game state
 * with its text.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"

enum class GameState { Loading = 0, Start = 1, Race = 2, Score = 3 };
// Numbered unlike GameState: Race is 1 here but 2 there, so the values must not be cast across.
enum class GameRaceState { Pause = 0, Race = 1, Start = 2 };

// As "Set game state: ..." writes them.
inline constexpr engine::EnumTable kGameStateNames(std::array<std::pair<std::string_view, GameState>, 4>{{
    {"Loading", GameState::Loading},
    {"Start", GameState::Start},
    {"Race", GameState::Race},
    {"Score", GameState::Score},
}});
