// Cost of one frame of the race scene with every controller in place.
#include <benchmark/benchmark.h>

#include "app/scenes/SceneCatalog.h"
#include "bench/NewGame.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "shell/GameController.h"

static void BM_RaceSceneFrame(benchmark::State& state) {
    bench::NewGame(1);
    {
        // Taken off the game's context before the context goes.
        engine::LogCapture quiet;
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        for (int i = 0; i < 30; ++i)
            engine::Application::RunFrame(1.0f / 60.0f);
        for (auto _ : state)
            engine::Application::RunFrame(1.0f / 60.0f);
    }
    bench::EndGame();
}
BENCHMARK(BM_RaceSceneFrame);

BENCHMARK_MAIN();
