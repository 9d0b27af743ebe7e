// One park location with many visitors walking in the line, waiting in the
// lobby and riding the slides: the simulation time of one 1/60 s frame,
// navigation included. The caps are raised so the park holds the visitor
// count asked for. Ends with one line per count:
//   park-frame visitors=N sim_ms=A
// after a detail line per count (visitors out, walkers in the crowd, riders,
// allocations per frame after warm-up), then how the time grows with the count:
//   park-frame-growth from=1000 to=20000 exponent=E
// (the slope of log time over log count, fitted by least squares).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "bench/NewGame.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/Customer.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/CustomersObjectPool.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/LocationGround.h"
#include "park/sim/Queue.h"

namespace {

std::atomic<long long> allocations{0};

constexpr float kFrame = 1.0f / 60.0f;
// A hundredth of the visitors stand in the line.
int LineCapacity(int visitors) {
    return std::max(24, visitors / 100);
}

struct Park {
    CustomersObjectPool* pool = nullptr;
    Queue* queue = nullptr;
};

// Location 0 with its caps raised: a long line, a lobby for everyone and
// slides that take a hundredth of the visitors per batch.
Park OpenPark(int visitors) {
    bench::NewGame(5);
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/splashway-park-bench-XXXXXX";
        return std::filesystem::path(mkdtemp(pattern));
    }();
    engine::DataFolder::SetPersistentDataPath(folder);
    engine::SceneManager::Register(0, "ParkBench", [visitors](engine::Scene&) {
        engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->LoadBalance();
        LocationSettings& s = manager->locationSettings[0];
        s.queueInitialCapacity = LineCapacity(visitors) - 1;
        s.queueCapacityIncrement = 1;
        s.lobbyInitialCapacity = visitors;
        s.customerFrequencyInitial = 0.0f;
        s.customerFrequencyDecrement = 0.0f;
        for (SpeedParameters& row : s.speedLevels)
            row.speedFactor = 2.0f;
        // Riders per batch grow with the square root: the faster ride of a bigger batch keeps
        // each rider longer at the top, so about a fifth of the visitors ride at any time.
        const auto perSlide = static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(visitors))));
        for (SlidesParameters& row : s.slidesLevels)
            row.customersPerSlide = {perSlide, perSlide, perSlide};
        SceneCatalog::BuildParkLocations(engine::GameObject::Create("Canvas"), *manager);
    });
    engine::SceneManager::LoadSceneNow(0);
    engine::Application::RunFrame(kFrame);
    Park park;
    park.pool = engine::FindObjectOfType<CustomersObjectPool>();
    park.queue = engine::FindObjectOfType<Queue>();
    // Room on the promenade for the whole line.
    auto* ground = engine::FindObjectOfType<LocationGround>();
    ground->floor.push_back(
        {-static_cast<float>(LineCapacity(visitors)) - 20.0f, -10.0f, -13.0f, -6.0f, 0.0f});
    engine::NavMesh::Build(ground->floor, ground->obstacles, ground->settings);
    return park;
}

int Riders(const Park& park) {
    int n = 0;
    for (const Customer* c : park.pool->HandedOut())
        n += c->sliding ? 1 : 0;
    return n;
}

struct Measured {
    double medianMs = 0.0;
    double allocsPerFrame = 0.0;
    int framesThatAllocate = 0;
    int walkers = 0;
    int riders = 0;
    int visitors = 0;
};

Measured Measure(int visitors, int frames) {
    Park park = OpenPark(visitors);
    // Warm-up: arrivals fill the line and then the lobby, one a frame, and the
    // first batches fill the slides; every pool and list reaches its size.
    for (int i = 0; i < visitors + 1200 && park.pool->CurSpawnCount() < visitors; ++i)
        engine::Application::RunFrame(kFrame);
    // From here on only landings call visitors in, one for each: the count holds.
    park.queue->customerFrequency = 1e9f;
    for (int i = 0; i < 900; ++i)
        engine::Application::RunFrame(kFrame);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    const long long before = allocations.load();
    Measured m;
    for (int i = 0; i < frames; ++i) {
        const long long frameStart = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        engine::Application::RunFrame(kFrame);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        m.framesThatAllocate += allocations.load() != frameStart;
    }
    m.allocsPerFrame = static_cast<double>(allocations.load() - before) / frames;
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    m.medianMs = times[static_cast<size_t>(frames / 2)];
    m.walkers = engine::NavMesh::CrowdCount();
    m.riders = Riders(park);
    m.visitors = park.pool->CurSpawnCount();
    return m;
}

// Least squares on log count and log time: 1 when a visitor costs the same however many there are.
double GrowthExponent(const std::vector<std::pair<int, Measured>>& results) {
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    const auto n = static_cast<double>(results.size());
    for (const auto& [visitors, m] : results) {
        const double x = std::log(static_cast<double>(visitors)), y = std::log(m.medianMs);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void BM_ParkFrame(benchmark::State& state) {
    const int visitors = static_cast<int>(state.range(0));
    Park park = OpenPark(visitors);
    for (int i = 0; i < visitors + 1200 && park.pool->CurSpawnCount() < visitors; ++i)
        engine::Application::RunFrame(kFrame);
    park.queue->customerFrequency = 1e9f;
    for (auto _ : state)
        engine::Application::RunFrame(kFrame);
    state.counters["visitors"] = park.pool->CurSpawnCount();
}
BENCHMARK(BM_ParkFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

// Counts every allocation, to show that a frame after warm-up makes none.
// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::vector<std::pair<int, Measured>> results;
    for (int visitors : {1000, 2000, 5000, 10000, 20000})
        results.emplace_back(visitors, Measure(visitors, 300));
    for (const auto& [visitors, m] : results)
        std::printf(
            "park-frame-detail visitors=%d out=%d walkers=%d riders=%d allocs_per_frame=%.2f "
            "frames_that_allocate=%d\n",
            visitors, m.visitors, m.walkers, m.riders, m.allocsPerFrame, m.framesThatAllocate);
    for (const auto& [visitors, m] : results)
        std::printf("park-frame visitors=%d sim_ms=%.3f\n", visitors, m.medianMs);
    std::printf("park-frame-growth from=%d to=%d exponent=%.3f\n", results.front().first,
                results.back().first, GrowthExponent(results));
    return 0;
}
