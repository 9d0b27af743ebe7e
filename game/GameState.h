#pragma once

#include <string_view>

enum class GameState { Loading = 0, Start = 1, Race = 2, Score = 3 };
enum class GameRaceState { Pause = 0, Race = 1, Start = 2 };

constexpr std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::Loading:
            return "Loading";
        case GameState::Start:
            return "Start";
        case GameState::Race:
            return "Race";
        case GameState::Score:
            return "Score";
    }
    return "Loading";
}
