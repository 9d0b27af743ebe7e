#pragma once

#include <cstdint>

#include "engine/core/Context.h"

// A whole game as a fresh start sees it, in an engine context of its own that is current on the
// calling thread while it lives: nothing loaded, no scene catalog, in-memory preferences, every
// class-level counter and flag as a new process has it, the random generator seeded, and the game's
// interfaces wired. Tests, benchmarks and parallel runs make one per game.
class GameProcess {
  public:
    explicit GameProcess(uint32_t seed);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    engine::Context& context() { return context_.context(); }

    // The providers of the interfaces through which the game's lower layers reach higher ones, set in
    // the current engine context; every context that runs game code needs them.
    static void Wire();

  private:
    engine::ScopedContext context_;
};
