/*
 * Simulates particle effects on the CPU, from authored settings to the list of live particles.
 * Play starts emission, and Update then runs Simulate, which advances the system's own clock,
 * moves the particles, drops the dead and after that emits new ones. In a run without visuals a
 * particle is kept as a bare death time in a heap, but it takes the same random draws, so counts
 * and lifetimes agree with a shown run. Changes to the playing state or the particles end in
 * FollowActivity, which asks for updates while there is something left to simulate.
 */
#include "engine/fx/ParticleSystem.h"

#include <limits>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/DataReader.h"

namespace engine {

namespace {

// More particles than this in one system is a typing error, not an effect.
constexpr int kParticleLimit = 10000;
constexpr float kGravity = 9.81f;

constexpr EnumTable kShapeNames(std::array<std::pair<std::string_view, ParticleSystem::Shape>, 4>{{
    {"Sphere", ParticleSystem::Shape::Sphere},
    {"Hemisphere", ParticleSystem::Shape::Hemisphere},
    {"Cone", ParticleSystem::Shape::Cone},
    {"Circle", ParticleSystem::Shape::Circle},
}});
constexpr EnumTable kSimulationSpaceNames(
    std::array<std::pair<std::string_view, ParticleSystem::SimulationSpace>, 2>{{
        {"Local", ParticleSystem::SimulationSpace::Local},
        {"World", ParticleSystem::SimulationSpace::World},
    }});
}  // namespace

namespace {

// An absent key keeps the fallback, and [2] gives a constant 2. Nothing is returned after Fail, so
// this relies on Fail not coming back.
MinMax RangeOr(const DataReader& reader, const std::string& key, const MinMax& fallback) {
    if (!reader.Has(key)) return fallback;
    const std::vector<float> v = reader.Floats(key);
    if (v.size() == 1) return MinMax(v[0]);
    if (v.size() == 2) return MinMax(v[0], v[1]);
    reader.Fail(key, "expected [value] or [min, max]");
}

Color ColorOr(const DataReader& reader, const std::string& key, const Color& fallback) {
    return reader.Has(key) ? reader.ColorValue(key) : fallback;
}

}  // namespace

// Each field is its own fallback, so a missing key leaves it alone and a second reading lays its
// keys over the first.
void ParticleSystem::LoadEditorValues(const DataReader& reader) {
    duration = reader.FloatOr("duration", duration, 0.01f, 600.0f);
    loop = reader.BoolOr("loop", loop);
    playOnAwake = reader.BoolOr("playOnAwake", playOnAwake);
    startLifetime = RangeOr(reader, "startLifetime", startLifetime);
    startSpeed = RangeOr(reader, "startSpeed", startSpeed);
    startSize = RangeOr(reader, "startSize", startSize);
    startColor = ColorOr(reader, "startColor", startColor);
    endColorMultiplier = ColorOr(reader, "endColorMultiplier", endColorMultiplier);
    endSizeMultiplier = reader.FloatOr("endSizeMultiplier", endSizeMultiplier, 0.0f, 100.0f);
    gravityModifier = reader.FloatOr("gravityModifier", gravityModifier, -100.0f, 100.0f);
    drag = reader.FloatOr("drag", drag, 0.0f, 1000.0f);
    maxParticles = reader.IntOr("maxParticles", maxParticles, 0, kParticleLimit);
    if (reader.Has("simulationSpace"))
        simulationSpace = reader.Enum("simulationSpace", kSimulationSpaceNames);
    rateOverTime = reader.FloatOr("rateOverTime", rateOverTime, 0.0f, kParticleLimit);
    // A given list replaces the bursts instead of adding to them; an empty one removes them.
    if (reader.Has("bursts")) {
        bursts.clear();
        for (const DataReader& burst : reader.Array("bursts"))
            bursts.push_back({burst.Float("time", 0.0f, 600.0f), burst.Int("count", 0, kParticleLimit)});
    }
    if (reader.Has("shape")) shape = reader.Enum("shape", kShapeNames);
    radius = reader.FloatOr("radius", radius, 0.0f, 1000.0f);
    angle = reader.FloatOr("angle", angle, 0.0f, 180.0f);
    randomSeed = static_cast<std::uint32_t>(
        reader.IntOr("randomSeed", static_cast<int>(randomSeed), 0, std::numeric_limits<int>::max()));
    // A system owns its entry: the one key the builder reads is its object's name.
    reader.WarnUnreadWithin();
}

void ParticleSystem::Awake() {
    // Room for as many particles as the effect can hold alive, taken while its scene or pool
    // is built rather than on its first play mid-race.
    float alive = rateOverTime * startLifetime.max + 1.0f;
    // The continuous part is the rate times the longest life, plus one spare, and each burst
    // counts once: 10 per second living 5 s with a burst of 20 gives 71. It is only a reservation,
    // so a loop whose bursts overlap can still grow past it.
    for (const Burst& burst : bursts)
        alive += static_cast<float>(burst.count);
    // EmitOne stops at maxParticles, so more room would be wasted. Clamping before the cast also
    // keeps a negative estimate from becoming a huge size.
    const auto room = static_cast<size_t>(Mathf::Clamp(alive, 0.0f, static_cast<float>(maxParticles)));
    if (Application::visualsShown())
        particles_.reserve(room);
    else
        unseenDeaths_.reserve(room);
    FollowActivity();
}

void ParticleSystem::OnEnable() {
    // Starts this system alone, not its children: each system follows its own playOnAwake when it
    // is enabled.
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // A deactivated effect comes back empty, as a pooled copy must.
    StopSelf(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

namespace {

// Earliest death on top.
constexpr std::greater<double> kLaterDeath;

// Depth first, an object's own systems before its children's. A true from fn ends the whole walk,
// since every level passes it up; systems waiting to be destroyed are skipped.
template <class Fn>
bool VisitSystems(const GameObject& object, Fn& fn) {
    for (const auto& c : object.Components())
        if (auto* system = dynamic_cast<ParticleSystem*>(c.get()); system && !c->IsDestroyPending())
            if (fn(*system)) return true;
    for (const Transform* child : object.transform().Children())
        if (VisitSystems(*child->gameObject(), fn)) return true;
    return false;
}

}  // namespace

template <class Fn>
bool ParticleSystem::ForFamily(bool withChildren, Fn&& fn) const {
    // The cast lets the const IsAlive share this walk with Play, Stop and Clear; its callback only
    // reads.
    if (!withChildren) return fn(*const_cast<ParticleSystem*>(this));
    // The walk starts at the object, so other systems beside this one on the same object are
    // visited too.
    return VisitSystems(*gameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& system) {
        system.PlaySelf();
        return false;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForFamily(withChildren, [behavior](ParticleSystem& system) {
        system.StopSelf(behavior);
        return false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& system) {
        system.ClearParticles();
        // A system that is still emitting goes on playing and refills; one that had only its last
        // particles to wait for is finished now.
        if (!system.emitting_) system.playing_ = false;
        system.FollowActivity();
        return false;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    return ForFamily(withChildren,
                     [](const ParticleSystem& system) { return system.emitting_ || !system.Empty(); });
}

void ParticleSystem::PlaySelf() {
    // Playing again while emitting changes nothing. After a plain Stop it restarts from time 0,
    // and particles still alive stay.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitAccumulator_ = 0.0f;
    // A fixed seed replays the same particles on every play, as an authored effect expects.
    if (randomSeed != 0) {
        random_ = randomSeed;
        seeded_ = true;
    }
    // Bursts at time 0 come out on the first simulated frame.
    firstStep_ = true;
    FollowActivity();
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) ClearParticles();
    // With particles left, playing_ stays true until Simulate sees the last one die.
    if (Empty()) playing_ = false;
    FollowActivity();
}

// Leaves playing_ alone; FollowActivity keeps the updates coming for as long as the emitted
// particles live.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
    FollowActivity();
}

void ParticleSystem::Simulate(float dt) {
    // A zero step, as in a paused game, leaves firstStep_ set, so the bursts at time 0 wait for
    // real time to pass.
    if (dt <= 0.0f) return;
    // With nothing alive no death time refers to the clock, and a small clock keeps its precision.
    if (Empty()) clock_ = 0.0;
    clock_ += dt;
    if (!particles_.empty()) {
        // Needs the clock already advanced, because Move works out remaining lifetimes from it.
        // Emission comes later in the step, so a new particle first moves in the next one.
        Move(dt);
        const double now = clock_;
        particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                        [now](const Particle& p) { return p.deathTime <= now; }),
                         particles_.end());
    }
    // The front is the earliest death, so the loop can end at the first one still ahead of the
    // clock.
    while (!unseenDeaths_.empty() && unseenDeaths_.front() <= clock_) {
        std::pop_heap(unseenDeaths_.begin(), unseenDeaths_.end(), kLaterDeath);
        unseenDeaths_.pop_back();
    }

    if (emitting_) {
        const float from = time_;
        float to = time_ + dt;
        // EmitBursts leaves out its lower bound, so a burst at time 0 would be missed by a range
        // starting at 0; -1 lets it in.
        if (firstStep_) EmitBursts(-1.0f, 0.0f);
        firstStep_ = false;
        emitAccumulator_ += rateOverTime * dt;
        // Whole particles are emitted and the fraction is carried over. At 10 per second and 0.016
        // s steps, 0.16 is added each time; the seventh step reaches 1.12, emits one and keeps
        // 0.12.
        const int due = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(due);
        if (due > 0) Emit(due);
        if (to >= duration) {
            // The old cycle is finished before the new one begins. With a duration of 5, a step of
            // 0.3 from 4.9 emits the bursts in (4.9, 5], wraps to 0.2 and emits those from 0 up to
            // 0.2.
            EmitBursts(from, duration);
            if (loop && duration > 0.0f) {
                to = Mathf::Repeat(to, duration);
                EmitBursts(-1.0f, to);
            } else {
                to = duration;
                emitting_ = false;
            }
        } else if (!bursts.empty()) {
            EmitBursts(from, to);
        }
        time_ = to;
    }
    if (!emitting_ && Empty()) playing_ = false;
    FollowActivity();
}

void ParticleSystem::Move(float dt) {
    Vector3 gravity = Vector3::down * (kGravity * gravityModifier);
    // Gravity points down in the world, while local particles move in the object's axes, so it is
    // turned into those first.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    // A drag of 2 over 0.1 s keeps 0.8 of the velocity. The floor at 0 stops strong drag or a long
    // step from reversing it.
    const float keep = Mathf::Max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.remainingLifetime = static_cast<float>(p.deathTime - clock_);
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        // Runs from 0 at birth to 1 at death: 2 s left of 5 gives 0.6, so with an
        // endSizeMultiplier of 0 the size is 0.4 of its start.
        const float age =
            p.startLifetime > 0.0f ? Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
        p.size = p.startSize * Mathf::Lerp(1.0f, endSizeMultiplier, age);
        p.color = p.startColor * Color::Lerp(Color::white, endColorMultiplier, age);
    }
}

// Bursts whose time lies in (from, to].
void ParticleSystem::EmitBursts(float from, float to) {
    for (const Burst& burst : bursts)
        if (burst.time > from && burst.time <= to) Emit(burst.count);
}

void ParticleSystem::EmitOne() {
    // Tested per particle, so a burst fills what room is left and drops the rest. A refused
    // particle takes no random draws.
    if (particleCount() >= maxParticles) return;
    // Every draw is taken, seen or not, and in the same order, so an unseen system's particles
    // live exactly as long as seen ones; only the shape's geometry is left out when unseen.
    float shapeDraws[3] = {};
    const int shapeDrawCount = shape == Shape::Circle ? 2 : 3;
    for (int i = 0; i < shapeDrawCount; ++i)
        shapeDraws[i] = NextUnit();
    // The floor of a millisecond keeps a zero or negative range from giving a particle that is
    // dead at birth.
    const float life = Mathf::Max(Draw(startLifetime), 1e-3f);
    const double death = clock_ + static_cast<double>(life);
    const float size = Draw(startSize);
    const float speed = Draw(startSpeed);
    if (!Application::visualsShown()) {
        unseenDeaths_.push_back(death);
        std::push_heap(unseenDeaths_.begin(), unseenDeaths_.end(), kLaterDeath);
        return;
    }
    Particle p;
    p.startLifetime = p.remainingLifetime = life;
    p.deathTime = death;
    p.startSize = p.size = size;
    p.startColor = p.color = startColor;
    Place(p, shapeDraws, speed);
    particles_.push_back(p);
}

void ParticleSystem::Place(Particle& p, const float (&draws)[3], float speed) const {
    const auto scaled = [](float lo, float hi, float unit) { return lo + (hi - lo) * unit; };
    Vector3 offset, direction;
    switch (shape) {
        case Shape::Sphere:
        case Shape::Hemisphere: {
            // An even draw of height and angle spreads directions evenly over the sphere; r is the
            // circle's radius at that height. A hemisphere folds the lower half up through Abs.
            const float z = scaled(-1.0f, 1.0f, draws[0]);
            const float a = scaled(0.0f, 2.0f * Mathf::PI, draws[1]);
            const float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
            direction =
                Vector3(r * Mathf::Cos(a), shape == Shape::Hemisphere ? Mathf::Abs(z) : z, r * Mathf::Sin(a));
            // Distance grows linearly with the draw, so particles start anywhere inside the radius
            // and lie denser near the centre.
            offset = direction * (radius * draws[2]);
            break;
        }
        case Shape::Cone: {
            const float a = scaled(0.0f, 2.0f * Mathf::PI, draws[0]);
            const float spread = Mathf::Sin(angle * Mathf::Deg2Rad) * draws[1];
            // The same angle a sets the tilt and the offset, so a particle leans outward on the
            // side where it starts.
            direction = Vector3(spread * Mathf::Cos(a), spread * Mathf::Sin(a), 1.0f).Normalized();
            offset = Vector3(Mathf::Cos(a), Mathf::Sin(a), 0.0f) * (radius * draws[2]);
            break;
        }
        case Shape::Circle: {
            const float a = scaled(0.0f, 2.0f * Mathf::PI, draws[0]);
            direction = Vector3(Mathf::Cos(a), 0.0f, Mathf::Sin(a));
            offset = direction * (radius * draws[1]);
            break;
        }
    }
    // World particles take the object's pose once, at birth, and later movement of the object
    // leaves them behind. Local ones stay relative to it, and WorldPosition applies the current
    // pose on every call.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().position() + transform().rotation() * offset;
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World) return particle.position;
    return transform().position() + transform().rotation() * particle.position;
}

// Reached from the first NextUnit when PlaySelf has not set a fixed seed. The multiplier is odd,
// so different 32-bit ids give different states and only an id of 0 gives 0.
void ParticleSystem::Seed() {
    // xorshift32 must never hold 0.
    random_ = static_cast<std::uint32_t>(InstanceId()) * 0x9E3779B9u;
    if (random_ == 0) random_ = 1;
    seeded_ = true;
}

}  // namespace engine
