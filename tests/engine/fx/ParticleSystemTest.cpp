/*
 * Drives particle systems through frames or direct Simulate calls and checks what a game can read
 * from them: particle counts, the playing, emitting and alive states, and the particles
 * themselves. Burst supplies an idle one-shot system, and a test changes the fields it cares about
 * before calling Play. Emission and particle life are separate clocks, so a system that has
 * stopped emitting still counts as playing until its last particle dies. The expected numbers
 * follow from the 0.5 s duration, the given lifetime and frames of 1/60 s.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public EngineTestWorld {
  protected:
    // A one-shot burst: nothing emitted over time, every particle lives exactly `life` seconds.
    static ParticleSystem* Burst(const char* name, int count, float life,
                                 engine::GameObject* parent = nullptr) {
        // The batch spans the settings below, so playOnAwake is already false when it closes and
        // the system waits for Play.
        engine::ActivationBatch batch;
        auto* system = engine::GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->loop = false;
        // Without loop, emission ends after this 0.5 s; tests that need a longer run turn loop on.
        system->duration = 0.5f;
        system->rateOverTime = 0.0f;
        system->bursts = {{0.0f, count}};
        system->startLifetime = life;
        system->startSpeed = 0.0f;
        return system;
    }
};

TEST_F(ParticleSystemTest, BurstPlaysUntilItsLastParticleDies) {
    ParticleSystem* system = Burst("Burst", 12, 1.0f);
    RunFrames(1);
    EXPECT_FALSE(system->isPlaying()) << "not played on awake";
    system->Play();
    RunFrames(1);
    EXPECT_EQ(system->particleCount(), 12);
    EXPECT_TRUE(system->isPlaying());
    // 0.6 s lies between the 0.5 s duration and the 1 s lifetime. The further 0.5 s below brings
    // the total past 1 s, so the particles are dead by then.
    RunSeconds(0.6);
    EXPECT_FALSE(system->isEmitting()) << "the duration has passed";
    EXPECT_TRUE(system->isPlaying()) << "its particles still live";
    RunSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
}

// A headless run skips the motion nobody sees; what the game can read stays the same.
TEST_F(ParticleSystemTest, UnseenSystemsLiveAndCountExactlyAsSeenOnes) {
    // Every shape, with every drawn value a range: an unseen particle must take the same draws.
    for (const auto shape : {ParticleSystem::Shape::Sphere, ParticleSystem::Shape::Hemisphere,
                             ParticleSystem::Shape::Cone, ParticleSystem::Shape::Circle}) {
        // One entry per frame, holding the count and IsAlive; index 0 is the unseen run and index
        // 1 the seen one. Comparing whole histories also catches a particle that dies a frame
        // early or late.
        std::vector<std::pair<int, bool>> runs[2];
        for (int shown = 0; shown < 2; ++shown) {
            // Both runs start from a reset world, so nothing of the first system is left to affect
            // the second.
            ResetAll();
            engine::Application::SetVisualsShown(shown == 1);
            ParticleSystem* system = Burst("Burst", 5, 0.7f);
            system->shape = shape;
            system->rateOverTime = 20.0f;
            system->startLifetime = engine::MinMax(0.2f, 0.9f);
            system->startSize = engine::MinMax(0.1f, 0.5f);
            system->startSpeed = engine::MinMax(1.0f, 3.0f);
            system->randomSeed = 99;  // the same draws in both runs, whatever the object ids
            system->Play();
            // 90 frames are 1.5 s. Emission ends at 0.5 s and the longest life is 0.9 s, so the
            // last particle is gone by about 1.4 s and the final entry must read as not alive.
            for (int frame = 0; frame < 90; ++frame) {
                RunFrames(1);
                runs[shown].emplace_back(system->particleCount(), system->IsAlive());
            }
        }
        EXPECT_EQ(runs[0], runs[1]) << "shape " << static_cast<int>(shape);
        EXPECT_FALSE(runs[0].back().second) << "the effect ends unseen too";
    }
}

TEST_F(ParticleSystemTest, StopBehaviours) {
    struct Case {
        ParticleSystem::StopBehavior behavior;
        int particlesRightAfter;
        bool playingRightAfter;
    };
    const Case cases[] = {
        {ParticleSystem::StopBehavior::StopEmitting, 5, true},
        {ParticleSystem::StopBehavior::StopEmittingAndClear, 0, false},
    };
    for (const Case& c : cases) {
        ResetAll();
        ParticleSystem* system = Burst("Looping", 5, 2.0f);
        // A looping system does not run out by itself, so the end seen below is the work of Stop.
        system->loop = true;
        system->Play();
        RunFrames(1);
        system->Stop(true, c.behavior);
        EXPECT_FALSE(system->isEmitting());
        EXPECT_EQ(system->particleCount(), c.particlesRightAfter);
        EXPECT_EQ(system->isPlaying(), c.playingRightAfter);
        // Longer than the 2 s lifetime, so the five particles left by StopEmitting have died as
        // well.
        RunSeconds(2.1);
        EXPECT_FALSE(system->isPlaying()) << "nothing is left once the particles have died";
    }
}

TEST_F(ParticleSystemTest, LoopingSystemRepeatsBurstsAndNeverFinishes) {
    ParticleSystem* system = Burst("Loop", 4, 0.2f);
    system->loop = true;
    system->Play();
    int bursts = 0, previous = 0;
    // A cycle is 30 frames, so bursts fall at 0, 0.5 and so on up to 4.5 s, which makes ten. The
    // eleventh would come at 5 s, after the 290 frames.
    for (int frame = 0; frame < 290; ++frame) {
        RunFrames(1);
        // Particles live 0.2 s of each 0.5 s cycle, so the count drops to zero in between and a
        // rise marks exactly one burst.
        if (system->particleCount() > previous) ++bursts;
        previous = system->particleCount();
        ASSERT_TRUE(system->isPlaying());
    }
    EXPECT_EQ(bursts, 10) << "one burst per 0.5 s cycle over 4.8 s";
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem* system = Burst("Rate", 0, 10.0f);
    system->bursts.clear();
    // Without loop the 0.5 s duration would end emission at about 15 particles. The 10 s lifetime
    // keeps deaths out of the count.
    system->loop = true;
    system->rateOverTime = 30.0f;
    system->Play();
    RunSeconds(2.0);
    EXPECT_NEAR(system->particleCount(), 60, 1);
    system->maxParticles = 20;
    // Clear removes the particles but does not stop emission: the count climbs again without
    // another Play. Two seconds would give 60, so the limit of 20 is reached.
    system->Clear();
    RunSeconds(2.0);
    EXPECT_EQ(system->particleCount(), 20) << "capped";
}

TEST_F(ParticleSystemTest, ParticlesFallWithGravityAndShrinkAndFadeOverLife) {
    ParticleSystem* system = Burst("Drops", 1, 2.0f);
    system->gravityModifier = 1.0f;
    // With no radius and no start speed the particle begins exactly at the object and at rest, so
    // gravity alone explains its motion.
    system->radius = 0.0f;
    system->simulationSpace = ParticleSystem::SimulationSpace::World;
    system->startSize = 2.0f;
    system->endSizeMultiplier = 0.5f;
    system->startColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    system->endColorMultiplier = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    system->transform().SetPosition({0.0f, 10.0f, 0.0f});
    system->Play();
    system->Simulate(0.01f);  // emits; the particle has not aged yet
    ASSERT_EQ(system->particleCount(), 1);
    // 100 steps of 0.01 s age the particle by 1 s, half of its 2 s life.
    for (int i = 0; i < 100; ++i)
        system->Simulate(0.01f);
    const engine::Particle& p = system->Particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // The exact fall is 4.905, to y = 5.095; the tolerance leaves room for the error of stepping
    // in 0.01 s pieces.
    EXPECT_NEAR(p.position.y, 10.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(p.size, 1.5f, 1e-3f) << "half way from 2 to 1";
    // The alpha multiplier is half way from 1 to 0, while the green one stays 1 and leaves 0.5
    // untouched.
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f) << "the tint keeps its colour";
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObject) {
    ParticleSystem* system = Burst("Local", 1, 5.0f);
    system->shape = ParticleSystem::Shape::Sphere;
    system->radius = 0.0f;
    system->Play();
    RunFrames(1);
    // No frame runs after the move, so WorldPosition must apply the object's current transform
    // when it is called.
    system->transform().SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(system->WorldPosition(system->Particles().front()), engine::Vector3(3.0f, 0.0f, 0.0f));
    system->simulationSpace = ParticleSystem::SimulationSpace::World;
    // Emitted while the object stands at x = 3; the new particle is the last in the list.
    system->Emit(1);
    system->transform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(system->WorldPosition(system->Particles().back()), engine::Vector3(3.0f, 0.0f, 0.0f))
        << "a world particle stays where it was emitted";
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Burst("Parent", 3, 1.0f);
    ParticleSystem* child = Burst("Child", 2, 1.0f, parent->gameObject());
    // Passing false leaves the children out; the default used next includes them.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    RunFrames(1);
    EXPECT_TRUE(parent->IsAlive());
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndPlayOnAwakeRestarts) {
    ParticleSystem* system = Burst("Pooled", 6, 3.0f);
    system->playOnAwake = true;
    // playOnAwake was switched on only after Burst had returned, so this first run is started by
    // hand.
    system->Play();
    RunFrames(1);
    // Clearing happens within SetActive, before another frame. Reactivating then gives 6 particles
    // rather than 12.
    system->gameObject()->SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    system->gameObject()->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    RunFrames(1);
    EXPECT_EQ(system->particleCount(), 6);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndLeavesTheGameGeneratorAlone) {
    // Taken before the first system exists, so a draw from the shared generator during creation,
    // playing or destruction would show in the last check.
    const auto state = engine::Random::GetState();
    std::vector<engine::Vector3> velocities[2];
    for (auto& out : velocities) {
        ParticleSystem* system = Burst("Seeded", 8, 1.0f);
        system->randomSeed = 42;
        system->startSpeed = engine::MinMax(1.0f, 5.0f);
        system->Play();
        RunFrames(1);
        for (const engine::Particle& p : system->Particles())
            out.push_back(p.velocity);
        engine::Destroy(system->gameObject());
    }
    EXPECT_EQ(velocities[0], velocities[1]);
    // Guards the comparison above: it would also pass if the particles all had one and the same
    // velocity.
    EXPECT_NE(velocities[0][0], velocities[0][1]);
    EXPECT_EQ(engine::Random::GetState(), state);
}

}  // namespace
