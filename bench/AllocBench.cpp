// Heap allocations made by the game once it is warm: per fixed step of a
// 31-racer race, per frame of a whole headless race and per frame on the
// menus. Every allocation of this program goes through the counting
// operator new below. Ends with one summary line.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/NewGame.h"
#include "bench/RaceSetup.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AudioController.h"
#include "services/SessionState.h"
#include "shell/GameController.h"

namespace {

std::atomic<long long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kRacers = 31;
constexpr float kFrame = 1.0f / 60.0f;

double perStep = -1.0, perRaceFrame = -1.0, perMenuFrame = -1.0;

template <class Fn>
double AllocationsPer(int times, Fn&& fn) {
    const long long before = allocations.load();
    for (int i = 0; i < times; ++i)
        fn();
    return static_cast<double>(allocations.load() - before) / times;
}

void RunFramesUntil(GameState state) {
    for (int i = 0; i < 20000; ++i) {
        if (GameController::Instance() && GameController::Instance()->gameState == state) return;
        engine::Application::RunFrame(kFrame);
    }
}

void RunFrame() {
    engine::Application::RunFrame(kFrame);
}

// The headless game on its start screen, as the menus stand between races.
void StartGame() {
    bench::NewGame(5);
    engine::Application::SetVisualsShown(false);
    SceneCatalog::RegisterAll();
    engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    RunFramesUntil(GameState::Start);
}

void BM_FixedStepAllocations(benchmark::State& state) {
    for (auto _ : state) {
        bench::Race race = bench::SetUpRace(kRacers - 1);
        // Warm: every racer has met boosters, ramps and rivals once, so lists have grown to size.
        for (int i = 0; i < 600; ++i)
            bench::FixedStep();
        perStep = AllocationsPer(600, bench::FixedStep);
    }
    state.counters["per_step"] = perStep;
    bench::EndGame();
}
BENCHMARK(BM_FixedStepAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuFrameAllocations(benchmark::State& state) {
    for (auto _ : state) {
        StartGame();
        // Warm: the start screen's idle animations have each played once.
        for (int i = 0; i < 900; ++i)
            RunFrame();
        perMenuFrame = AllocationsPer(600, RunFrame);
    }
    state.counters["per_menu_frame"] = perMenuFrame;
    bench::EndGame();
}
BENCHMARK(BM_MenuFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RaceFrameAllocations(benchmark::State& state) {
    for (auto _ : state) {
        StartGame();
        // What the start button does.
        GameController::Instance()->SetGameState(GameState::Race);
        GameController::Instance()->SetGameRaceState(GameRaceState::Race);
        // Warm: the pools hold every effect the race calls for, and particle lists have grown.
        for (int i = 0; i < 1200; ++i)
            RunFrame();
        perRaceFrame = AllocationsPer(900, RunFrame);
    }
    state.counters["per_race_frame"] = perRaceFrame;
    bench::EndGame();
}
BENCHMARK(BM_RaceFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("allocs racers=%d per_step=%.3f per_race_frame=%.3f per_menu_frame=%.3f\n", kRacers, perStep,
                perRaceFrame, perMenuFrame);
    return 0;
}
