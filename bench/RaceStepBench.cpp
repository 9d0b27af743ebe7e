// One fixed step of a race (player and 30 opponents on a real track: our
// physics layer, contacts, race physics and movement) beside a bare Box2D
// world holding the same bodies and shapes. Ends with one summary line.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/storage/DataReader.h"
#include "race/actors/RacerPrefab.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "race/track/Ramp.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"
#include "shell/GameSettings.h"

namespace {

constexpr int kOpponents = 30;
constexpr float kStep = 0.02f;
constexpr float M = engine::Physics2D::kMetersPerUnit;

struct Race {
    std::vector<PhysicsCharacter*> racers;
};

Race SetUpRace() {
    engine::ResetEngine();
    engine::Physics2D::Reset();
    engine::Physics3D::Reset();
    engine::SceneManager::ClearCatalog();
    engine::Random::InitState(11);
    SceneCatalog::RegisterTracks();
    engine::SceneManager::Register(2, "RaceBench", [](engine::Scene&) {
        engine::GameObject::Create("TrackController")
            ->AddComponent<TrackController>()
            ->LoadEditorValues(engine::DataReader::Open("tracks/Tracks.json"));
        engine::GameObject::Create("PhysicsController")
            ->AddComponent<PhysicsController>()
            ->LoadEditorValues(engine::DataReader::Open("RacePhysics.json"));
    });
    engine::SceneManager::LoadSceneNow(2);
    TrackController& tracks = *TrackController::Instance();
    tracks.StartRoutine(tracks.LoadTrackSceneAsync(1));
    for (int i = 0; i < 10 && !tracks.Track(); ++i)
        engine::Application::RunFrame(kStep);
    engine::Application::RunFrame(kStep);

    PhysicsController& physics = *PhysicsController::Instance();
    physics.Initialize();
    const GameSettings settings = GameSettings::LoadFile();
    const int entrance = tracks.TrackEntranceAttachIndex();
    // Spread as the opponents start: close enough that they meet and bump on the way.
    const int spread = settings.InitialOpponentSpread;
    Race race;
    race.racers.push_back(
        physics.AddPhysicsCharacter(RacerPrefab::Create("Player", "Player"), false, entrance));
    for (int j = 0; j < kOpponents; ++j)
        race.racers.push_back(physics.AddPhysicsCharacter(RacerPrefab::Create("Opponent", "Opponent"), false,
                                                          entrance + 15 + j * spread));
    tracks.InitializeTrack();
    physics.InitializeRamps();
    physics.Enable();
    // Opponents steer a little from side to side so that they cross and collide.
    for (size_t i = 0; i < race.racers.size(); ++i)
        race.racers[i]->Body()->SetPosition(
            {(static_cast<float>(i % 5) - 2.0f) * 2.0f, race.racers[i]->Body()->position().y});
    for (int i = 0; i < 50; ++i)
        engine::Application::RunFrame(kStep);
    return race;
}

void OurFixedStep() {
    engine::Time::BeginFixedStep();
    engine::World::Get().RunFixedUpdate();
    engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
    engine::Physics3D::Simulate();
    engine::Time::EndFixedStep();
}

struct BareWorld {
    b2World world{b2Vec2(0.0f, -9.81f * M)};
    std::vector<b2Body*> bodies;
};

// The same bodies (circles, mass 1, no sleep) and ramp triggers, in the same places and moving alike.
void BuildBare(BareWorld& bare, const Race& race) {
    for (PhysicsCharacter* racer : race.racers) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.allowSleep = false;
        def.position.Set(racer->Body()->position().x * M, racer->Body()->position().y * M);
        def.linearVelocity.Set(racer->Body()->velocity().x * M, racer->Body()->velocity().y * M);
        def.angularDamping = racer->Body()->angularDrag();
        def.gravityScale = racer->Body()->gravityScale();
        b2Body* body = bare.world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 1.2f * M;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        body->CreateFixture(&fixture);
        b2MassData mass;
        body->GetMassData(&mass);
        mass.I /= mass.mass;
        mass.mass = 1.0f;
        body->SetMassData(&mass);
        bare.bodies.push_back(body);
    }
    const Slide& slide = *TrackController::Instance()->Track()->Slide();
    for (const Ramp* ramp : slide.Ramps()) {
        b2BodyDef def;
        def.position.Set(-ramp->HorizontalPosition() * Slide::SlideCircumference * M,
                         -slide.NodeDistances()[ramp->ClosestNodeIndex() + 1] * M);
        b2Body* body = bare.world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.7f * M, 3.0f * M);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
    }
}

template <class Fn>
double MedianMicros(int steps, Fn&& step) {
    std::vector<double> times;
    times.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + steps / 2, times.end());
    return times[steps / 2];
}

void BM_RaceFixedStep(benchmark::State& state) {
    Race race = SetUpRace();
    int steps = 0;
    for (auto _ : state) {
        OurFixedStep();
        // Start over before the field leaves the slide, so every step is a racing one.
        if (++steps == 1500) {
            state.PauseTiming();
            race = SetUpRace();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RaceFixedStep)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
    Race race = SetUpRace();
    BareWorld bare;
    BuildBare(bare, race);
    for (auto _ : state)
        bare.world.Step(kStep, engine::Physics2D::kVelocityIterations,
                        engine::Physics2D::kPositionIterations);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The bench has no points controller; its warnings would time the terminal, not the race.
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    constexpr int kSteps = 1200;
    double ours = 0.0, bare = 0.0;
    {
        Race race = SetUpRace();
        ours = MedianMicros(kSteps, OurFixedStep);
    }
    {
        Race race = SetUpRace();
        BareWorld world;
        BuildBare(world, race);
        bare = MedianMicros(kSteps, [&] {
            world.world.Step(kStep, engine::Physics2D::kVelocityIterations,
                             engine::Physics2D::kPositionIterations);
        });
    }
    engine::ResetEngine();
    std::printf("race-step racers=%d step_us=%.2f box2d_us=%.2f ratio=%.2f\n", kOpponents + 1, ours, bare,
                bare > 0.0 ? ours / bare : 0.0);
    return 0;
}
