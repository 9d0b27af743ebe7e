#pragma once

#include <filesystem>
#include <utility>

#include "app/game/LaunchOptions.h"

class CareerOutput;

// --seeds: one race career per seed, each from a new save in DATA_DIR/seed-S and played by the bot,
// --jobs of them at a time, each in an engine context of its own on a thread of its own. The lines
// come out career by career in seed order, each after "seed=S", and with --report one races.csv holds
// every career's rows in that order: a run prints and writes the same whatever --jobs is.
class CareerRunner {
  public:
    explicit CareerRunner(LaunchOptions options) : options_(std::move(options)) {}
    // The process exit code: 1 when a career or the report failed.
    int Run();

    // One career of `options` (a --seeds run), the output's seed, on the calling thread in an engine
    // context of its own, from a new save in the seed's folder under `saves`; ends with output.Finish.
    static void Play(const LaunchOptions& options, const std::filesystem::path& saves, CareerOutput& output);

  private:
    LaunchOptions options_;
};
