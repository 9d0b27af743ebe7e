#pragma once

#include <cstdint>

// The whole game process as a fresh start sees it, for tests and benchmarks
// that run many games in one process: the engine, the scene catalog, the
// preferences (in memory), every class-level counter and flag, and the
// random generator's seed.
class GameProcess {
  public:
    static void Reset(uint32_t seed);
};
