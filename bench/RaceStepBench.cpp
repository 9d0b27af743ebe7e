// One fixed step of a race (the player and 30 or 62 opponents on a real track:
// our physics layer, contacts, race physics and movement) beside two bare Box2D
// worlds: one holding circles and ramp boxes like the race's, and a fair one, a
// copy of the race's own world (bodies, shapes, masses, layers) given the race's
// state before each step. Ends with one summary line per field.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/RaceSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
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

// Box2D keeps the force and torque gathered for a body's next step to itself; an explicit
// instantiation may name private members, which is how the bench reads them.
template <class Tag, typename Tag::Type member>
struct Expose {
    friend typename Tag::Type Get(Tag) { return member; }
};
struct ForceOf {
    using Type = b2Vec2 b2Body::*;
    friend Type Get(ForceOf);
};
struct TorqueOf {
    using Type = float b2Body::*;
    friend Type Get(TorqueOf);
};
template struct Expose<ForceOf, &b2Body::m_force>;
template struct Expose<TorqueOf, &b2Body::m_torque>;

// One racer's body as the race hands it to a step: what its code set, the forces it gathered,
// the layer its collider takes in.
struct PreStep {
    b2Vec2 position, velocity, force;
    float angle, angularVelocity, gravityScale, torque;
    int layer;
};

PreStep StateBefore(const PhysicsCharacter& racer) {
    const b2Body& body = *racer.Body()->Body();
    return {body.GetPosition(),    body.GetLinearVelocity(),  body.*Get(ForceOf{}),
            body.GetAngle(),       body.GetAngularVelocity(), body.GetGravityScale(),
            body.*Get(TorqueOf{}), racer.gameObject()->layer};
}

// The race's layer matrix as Box2D's own category and mask bits.
b2Filter FilterOf(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(1u << layer);
    filter.maskBits = 0;
    for (int other = 0; other < 16; ++other)
        if (engine::Physics2D::ShouldCollide(layer, other))
            filter.maskBits |= static_cast<uint16>(1u << other);
    return filter;
}

// Box2D's contacts: the pairs of shapes whose boxes in its tree overlap, touching or not.
int Contacts(b2World& world) {
    return world.GetContactCount();
}

// A copy of the race's own Box2D world: every body in it with its shapes, masses, damping and
// layers, the layers through Box2D's filter bits rather than our callback.
struct FairWorld {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<b2Body*> racers;  // in the order of the race's racers
    std::vector<int> layers;
    float drift = 0.0f;  // the furthest a copy has been from its racer before a step, in metres
};

void MeasureDrift(FairWorld& fair, const PreStep* states) {
    for (size_t i = 0; i < fair.racers.size(); ++i)
        fair.drift = std::max(fair.drift, b2Distance(fair.racers[i]->GetPosition(), states[i].position));
}

void BuildFair(FairWorld& fair, const Race& race) {
    b2World& game = engine::Physics2D::World();
    fair.world.SetGravity(game.GetGravity());
    std::vector<b2Body*> bodies;
    for (b2Body* b = game.GetBodyList(); b; b = b->GetNext())
        if (b->IsEnabled()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());  // oldest first, as they were made
    std::vector<std::pair<const b2Body*, b2Body*>> copies;
    for (b2Body* from : bodies) {
        b2BodyDef def;
        def.type = from->GetType();
        def.position = from->GetPosition();
        def.angle = from->GetAngle();
        def.linearVelocity = from->GetLinearVelocity();
        def.angularVelocity = from->GetAngularVelocity();
        def.linearDamping = from->GetLinearDamping();
        def.angularDamping = from->GetAngularDamping();
        def.allowSleep = from->IsSleepingAllowed();
        def.fixedRotation = from->IsFixedRotation();
        def.bullet = from->IsBullet();
        def.gravityScale = from->GetGravityScale();
        b2Body* to = fair.world.CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = from->GetFixtureList(); f; f = f->GetNext())
            fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
            b2FixtureDef fixture;
            fixture.shape = (*f)->GetShape();
            fixture.density = (*f)->GetDensity();
            fixture.friction = (*f)->GetFriction();
            fixture.restitution = (*f)->GetRestitution();
            fixture.isSensor = (*f)->IsSensor();
            const auto* collider = reinterpret_cast<const engine::Collider2D*>((*f)->GetUserData().pointer);
            fixture.filter = FilterOf(collider->AppliedLayer());
            to->CreateFixture(&fixture);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            from->GetMassData(&mass);
            to->SetMassData(&mass);
        }
        copies.emplace_back(from, to);
    }
    for (const PhysicsCharacter* racer : race.racers) {
        const b2Body* own = racer->Body()->Body();
        const auto copy =
            std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.first == own; });
        fair.racers.push_back(copy->second);
        fair.layers.push_back(racer->gameObject()->layer);
    }
}

// Gives each racer's copy what the race gave its body before this step. Its pose is left to
// Box2D (a teleport would re-insert the body in the tree, which the race does not do): given the
// same world and the same inputs, Box2D puts it where the race's body is, which `drift` checks.
void ReplayStep(FairWorld& fair, const PreStep* states) {
    for (size_t i = 0; i < fair.racers.size(); ++i) {
        b2Body* body = fair.racers[i];
        const PreStep& s = states[i];
        body->SetLinearVelocity(s.velocity);
        body->SetAngularVelocity(s.angularVelocity);
        body->SetGravityScale(s.gravityScale);
        if (s.force.x != 0.0f || s.force.y != 0.0f) body->ApplyForceToCenter(s.force, false);
        body->ApplyTorque(s.torque, false);
        if (s.layer != fair.layers[i]) {
            fair.layers[i] = s.layer;
            body->GetFixtureList()->SetFilterData(FilterOf(s.layer));
        }
    }
}

// Times each step; `after` runs untimed after each.
template <class Fn, class After>
void TimeSteps(int steps, std::vector<double>& times, Fn&& step, After&& after) {
    for (int i = 0; i < steps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        after();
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

// The race step after step, untimed: each racer's state as the race hands it to Box2D (what
// the bare worlds replay, so that their bodies steer and meet as the racers do), and the
// contacts after each step.
struct Recording {
    std::vector<PreStep> states;
    long long contacts = 0;
    long long farMoves = 0;  // racer steps that moved a body more than 0.4 m
};

Recording RecordRace(int racers, int steps) {
    Race race = SetUpRace(racers - 1);
    Recording r;
    r.states.reserve(static_cast<size_t>(racers) * steps);
    // Box2D's tree keeps a body's box while the body stays within four margins (0.4 m) of where the box
    // was made: one that moves further in a single step is re-inserted at every step.
    constexpr float kMargin = 4.0f * b2_aabbExtension;
    for (int i = 0; i < steps; ++i) {
        engine::Time::BeginFixedStep();
        engine::World::Get().RunFixedUpdate();
        for (PhysicsCharacter* racer : race.racers)
            r.states.push_back(StateBefore(*racer));
        engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
        r.contacts += Contacts(engine::Physics2D::World());
        const PreStep* before = &r.states[r.states.size() - race.racers.size()];
        for (size_t j = 0; j < race.racers.size(); ++j) {
            const b2Vec2 moved = race.racers[j]->Body()->Body()->GetPosition() - before[j].position;
            r.farMoves += std::abs(moved.x) > kMargin || std::abs(moved.y) > kMargin;
        }
        engine::Physics3D::Simulate();
        engine::Time::EndFixedStep();
    }
    return r;
}

// Median step of ours and of each bare world for one field size. The three run in turn, a block
// of steps each, so that a host that speeds up or slows down mid-run weighs on all of them alike.
void SummaryLine(int racers) {
    constexpr int kSteps = 1200, kBlock = 50;
    const Recording recording = RecordRace(racers, kSteps);
    std::vector<double> ours, bare, fair;
    for (auto* times : {&ours, &bare, &fair})
        times->reserve(kSteps);
    long long bareContacts = 0, fairContacts = 0;
    float drift = 0.0f;
    {
        Race race = SetUpRace(racers - 1);
        BareWorld replaying;
        FairWorld copy;
        BuildBare(replaying, race);
        BuildFair(copy, race);
        size_t bareNext = 0, fairNext = 0;
        for (int block = 0; block < kSteps / kBlock; ++block) {
            TimeSteps(kBlock, ours, FixedStep, [] {});
            TimeSteps(
                kBlock, bare,
                [&] {
                    for (b2Body* body : replaying.bodies)
                        body->SetLinearVelocity(recording.states[bareNext++].velocity);
                    replaying.world.Step(kStep, engine::Physics2D::kVelocityIterations,
                                         engine::Physics2D::kPositionIterations);
                },
                [&] { bareContacts += Contacts(replaying.world); });
            TimeSteps(
                kBlock, fair,
                [&] {
                    ReplayStep(copy, &recording.states[fairNext]);
                    fairNext += copy.racers.size();
                    copy.world.Step(kStep, engine::Physics2D::kVelocityIterations,
                                    engine::Physics2D::kPositionIterations);
                },
                [&] {
                    fairContacts += Contacts(copy.world);
                    if (fairNext < recording.states.size()) MeasureDrift(copy, &recording.states[fairNext]);
                });
        }
        drift = copy.drift;
    }
    bench::EndGame();
    const double a = Median(ours), b = Median(bare), c = Median(fair);
    std::printf(
        "race-step-detail racers=%d contacts_race=%.1f contacts_fair=%.1f contacts_bare=%.1f "
        "fair_drift_m=%g moves_past_margin=%.1f%%\n",
        racers, static_cast<double>(recording.contacts) / kSteps, static_cast<double>(fairContacts) / kSteps,
        static_cast<double>(bareContacts) / kSteps, static_cast<double>(drift),
        100.0 * static_cast<double>(recording.farMoves) / (static_cast<double>(kSteps) * racers));
    std::printf(
        "race-step racers=%d step_us=%.2f box2d_us=%.2f ratio=%.2f fair_box2d_us=%.2f fair_ratio=%.2f\n",
        racers, a, b, b > 0.0 ? a / b : 0.0, c, c > 0.0 ? a / c : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    SummaryLine(31);
    SummaryLine(63);
    return 0;
}
