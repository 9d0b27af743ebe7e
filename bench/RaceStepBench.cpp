// One fixed step of a race (the player and 30 or 62 opponents on a real track:
// our physics layer, contacts, race physics and movement) beside a bare Box2D
// world holding the same bodies and shapes. Ends with one summary line per field.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/RaceSetup.h"
#include "engine/core/Log.h"
#include "race/track/Ramp.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"

namespace {

using bench::FixedStep;
using bench::kStep;
using bench::Race;
using bench::SetUpRace;

constexpr float M = engine::Physics2D::kMetersPerUnit;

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
void TimeSteps(int steps, std::vector<double>& times, Fn&& step) {
    for (int i = 0; i < steps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
}

double Median(std::vector<double> times) {
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

void BM_RaceFixedStep(benchmark::State& state) {
    const int opponents = static_cast<int>(state.range(0)) - 1;
    Race race = SetUpRace(opponents);
    int steps = 0;
    for (auto _ : state) {
        FixedStep();
        // Start over before the field leaves the slide, so every step is a racing one.
        if (++steps == 1500) {
            state.PauseTiming();
            race = SetUpRace(opponents);
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RaceFixedStep)->Arg(31)->Arg(63)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
    Race race = SetUpRace(static_cast<int>(state.range(0)) - 1);
    BareWorld bare;
    BuildBare(bare, race);
    for (auto _ : state)
        bare.world.Step(kStep, engine::Physics2D::kVelocityIterations,
                        engine::Physics2D::kPositionIterations);
}
BENCHMARK(BM_BareBox2DStep)->Arg(31)->Arg(63)->Unit(benchmark::kMicrosecond);

// Each racer's velocity as the race hands it to Box2D, step after step: what the bare world
// replays so that its bodies steer and meet as the racers do.
std::vector<b2Vec2> RecordVelocities(int racers, int steps) {
    Race race = SetUpRace(racers - 1);
    std::vector<b2Vec2> velocities;
    velocities.reserve(static_cast<size_t>(racers) * steps);
    for (int i = 0; i < steps; ++i) {
        engine::Time::BeginFixedStep();
        engine::World::Get().RunFixedUpdate();
        for (PhysicsCharacter* racer : race.racers)
            velocities.push_back(racer->Body()->Body()->GetLinearVelocity());
        engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
        engine::Physics3D::Simulate();
        engine::Time::EndFixedStep();
    }
    return velocities;
}

// Median step of ours and of bare Box2D for one field size. The three run in turn, a block of
// steps each, so that a host that speeds up or slows down mid-run weighs on all of them alike.
// The bare world is timed twice: replaying the race's velocities (the line's figure: Box2D
// doing the same work as inside the race), and left to drift from its starting velocities, as
// earlier versions of this line did.
void SummaryLine(int racers) {
    constexpr int kSteps = 1200, kBlock = 50;
    const std::vector<b2Vec2> velocities = RecordVelocities(racers, kSteps);
    std::vector<double> ours, bare, drifting;
    for (auto* times : {&ours, &bare, &drifting})
        times->reserve(kSteps);
    {
        Race race = SetUpRace(racers - 1);
        BareWorld replaying, drifter;
        BuildBare(replaying, race);
        BuildBare(drifter, race);
        const auto stepBare = [](BareWorld& world) {
            world.world.Step(kStep, engine::Physics2D::kVelocityIterations,
                             engine::Physics2D::kPositionIterations);
        };
        size_t next = 0;
        for (int block = 0; block < kSteps / kBlock; ++block) {
            TimeSteps(kBlock, ours, FixedStep);
            TimeSteps(kBlock, bare, [&] {
                for (b2Body* body : replaying.bodies)
                    body->SetLinearVelocity(velocities[next++]);
                stepBare(replaying);
            });
            TimeSteps(kBlock, drifting, [&] { stepBare(drifter); });
        }
    }
    engine::ResetEngine();
    const double a = Median(ours), b = Median(bare), c = Median(drifting);
    std::printf("race-step racers=%d step_us=%.2f box2d_us=%.2f ratio=%.2f\n", racers, a, b,
                b > 0.0 ? a / b : 0.0);
    std::printf("race-step-drifting racers=%d box2d_us=%.2f ratio=%.2f\n", racers, c, c > 0.0 ? a / c : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // The bench has no points controller; its warnings would time the terminal, not the race.
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    SummaryLine(31);
    SummaryLine(63);
    return 0;
}
