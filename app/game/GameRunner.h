#pragma once

#include "app/game/LaunchOptions.h"

// Runs the game without a window: fixed frame time, no sleeping, log to
// standard output, until a stop condition of the options is met.
class GameRunner {
  public:
    explicit GameRunner(LaunchOptions options) : options_(std::move(options)) {}
    // Returns the process exit code.
    int Run();

  private:
    bool ShouldStop(int finishedRaces) const;

    LaunchOptions options_;
};
