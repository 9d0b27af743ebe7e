#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class DataReader;

// A range an emitted value is drawn from; equal ends give a constant.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float constant) : min(constant), max(constant) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    double deathTime = 0.0;  // on its system's clock
    float startSize = 1.0f;
    float size = 1.0f;
    Color startColor = Color::white;
    Color color = Color::white;
};

// What an effect's author sets, apart from the running state: one reading of the data can
// dress many systems.
struct ParticleSystemSettings {
    enum class SimulationSpace { Local, World };
    enum class Shape { Sphere, Hemisphere, Cone, Circle };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };

    // Editor values: main module.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMax startLifetime{5.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{1.0f};
    Color startColor = Color::white;
    // Multiplies the start colour at the end of a particle's life, linearly from white.
    Color endColorMultiplier = Color(1.0f, 1.0f, 1.0f, 0.0f);
    // Size at the end of life as a fraction of the start size, linearly from 1.
    float endSizeMultiplier = 1.0f;
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // fraction of speed lost per second
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    // Shape, around the object's local +z (cone) or +y (hemisphere, circle normal).
    Shape shape = Shape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half angle, degrees
    // 0 seeds once from the instance; particles never draw from the game's generator, so
    // effects cannot shift the race's random decisions.
    std::uint32_t randomSeed = 0;
};

// Simulated particles: emitted over time and in bursts from a shape at the
// object's transform, moved by their velocity and gravity, sized and tinted
// over their life. The renderer draws them as camera-facing quads.
//
// Playing lasts from Play until emission has ended (Stop, or the end of a
// non-looping duration) and the last particle has died, so a pooled effect
// counts as finished only once nothing of it is visible any more.
class ParticleSystem : public Component, public ParticleSystemSettings {
  public:
    // Reads the editor values a data file gives (every key optional; the defaults stay otherwise).
    void LoadEditorValues(const DataReader& reader);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Children included by default, as the effects expect.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits at once, playing or not.
    void Emit(int count);
    // Advances this system alone by dt seconds (the engine calls it every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && Empty(); }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size() + unseenDeaths_.size()); }
    // The particles to draw (those emitted while nothing was shown have no place).
    const std::vector<Particle>& Particles() const { return particles_; }
    float time() const { return time_; }
    // Scale does not apply: particles keep their authored size and spread.
    Vector3 WorldPosition(const Particle& particle) const;

  private:
    // Calls fn on this system and, with children, on every system below it (inactive ones
    // too), without gathering them in a list first; stops early when fn returns true.
    template <class Fn>
    bool ForFamily(bool withChildren, Fn&& fn) const;
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void EmitBursts(float from, float to);
    // Ages, moves, sizes and colours the particles.
    void Move(float dt);
    void EmitOne();
    // Where a new particle starts and how it moves, from the shape's draws.
    void Place(Particle& particle, const float (&draws)[3], float speed) const;
    // Drawn several times for every particle, so kept where the compiler can fold them in.
    float Draw(const MinMax& range) {
        if (range.min == range.max) return range.min;
        return range.min + (range.max - range.min) * NextUnit();
    }
    float NextUnit() {
        if (!seeded_) Seed();
        random_ ^= random_ << 13;
        random_ ^= random_ >> 17;
        random_ ^= random_ << 5;
        return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
    }
    void Seed();

    bool Empty() const { return particles_.empty() && unseenDeaths_.empty(); }
    // Most systems sit still most of the time (a pooled splash between uses, a bump's stars).
    void FollowActivity() { SetUpdateWanted(playing_ || !Empty()); }
    void ClearParticles() {
        particles_.clear();
        unseenDeaths_.clear();
    }

    std::vector<Particle> particles_;
    // Unseen, a particle is only its death time: all the game can tell of it is whether it lives.
    // A min-heap, so a frame looks at the earliest death only, not at every particle.
    std::vector<double> unseenDeaths_;
    // Seen and unseen particles die by the same comparison against it, so both count alike;
    // a double, so that a long-looping effect still tells frames apart.
    double clock_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
    bool firstStep_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::uint32_t random_ = 1;
    bool seeded_ = false;
};

}  // namespace engine
