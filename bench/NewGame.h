// The game a benchmark runs: each new one replaces the last, in an engine context of its own.
#pragma once

#include <cstdint>
#include <optional>

#include "app/game/GameProcess.h"
#include "engine/core/Log.h"

namespace bench {

inline std::optional<GameProcess>& Game() {
    static std::optional<GameProcess> game;
    return game;
}

// Only errors are printed: a benchmark's output is its figures.
inline void NewGame(uint32_t seed) {
    Game().reset();
    Game().emplace(seed);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
}

inline void EndGame() {
    Game().reset();
}

}  // namespace bench
