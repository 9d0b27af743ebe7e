// A whole headless race, from the start signal to the score screen, with the
// player and every opponent of the default settings. Ends with one summary line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "bench/NewGame.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "race/actors/OpponentController.h"
#include "services/AudioController.h"
#include "services/SessionState.h"
#include "shell/GameController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Both times are in seconds and cover only the stretch from the start signal to the score screen,
// without scene loading.
struct RaceRun {
    int racers = 0;
    double simulated = 0.0;
    double wall = 0.0;
};

// Filled by the benchmark and read by main once the benchmarks have finished, for the summary
// line.
std::vector<RaceRun> runs;

// Looks at the state before each frame, so it runs none if the state is already reached. It also
// returns after 20000 frames, about 333 simulated seconds, so a state that never comes cannot hang
// the run.
void RunFramesUntil(GameState state) {
    for (int i = 0; i < 20000; ++i) {
        if (GameController::Instance() && GameController::Instance()->gameState == state) return;
        engine::Application::RunFrame(kFrame);
    }
}

RaceRun OneRace(uint32_t seed) {
    bench::NewGame(seed);
    // Local to this function, so it is gone before the next NewGame or EndGame destroys the game
    // whose log it captures.
    engine::LogCapture quiet;
    // As the headless game runs: nothing shows the frames.
    engine::Application::SetVisualsShown(false);
    SceneCatalog::RegisterAll();
    engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    RunFramesUntil(GameState::Start);

    RaceRun run;
    // The extra one is the player, who is not among the opponents.
    run.racers = static_cast<int>(OpponentController::Instance()->Opponents().size()) + 1;
    // Both clocks start only now, which keeps loading and the frames before the start state out of
    // the result.
    const double startTime = engine::Time::Elapsed();
    const auto wallStart = std::chrono::steady_clock::now();
    // What the start button does.
    GameController::Instance()->SetGameState(GameState::Race);
    GameController::Instance()->SetGameRaceState(GameRaceState::Race);
    RunFramesUntil(GameState::Score);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    run.simulated = engine::Time::Elapsed() - startTime;
    return run;
}

// Each iteration runs a race with its own seed, 1 to 5, and reports the wall time OneRace
// measured, so setup does not count.
void BM_HeadlessRace(benchmark::State& state) {
    uint32_t seed = 1;
    for (auto _ : state) {
        runs.push_back(OneRace(seed++));
        state.SetIterationTime(runs.back().wall);
    }
    bench::EndGame();
}
BENCHMARK(BM_HeadlessRace)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Nothing was run, for instance because a command line filter left the benchmark out, and
    // there is no median to take.
    if (runs.empty()) return 1;
    std::vector<double> speedups;
    for (const RaceRun& r : runs)
        speedups.push_back(r.simulated / std::max(r.wall, 1e-9));
    std::sort(speedups.begin(), speedups.end());
    // Repeats the very division that filled the list, so the exact comparison finds a match. With
    // five runs it picks index 2 of the sorted speedups, and the line shows that run's own
    // figures.
    const RaceRun& median = *std::find_if(runs.begin(), runs.end(), [&](const RaceRun& r) {
        return r.simulated / std::max(r.wall, 1e-9) == speedups[speedups.size() / 2];
    });
    std::printf("race-sim racers=%d simulated_s=%.2f wall_s=%.3f speedup=%.1f\n", median.racers,
                median.simulated, median.wall, speedups[speedups.size() / 2]);
    return 0;
}
