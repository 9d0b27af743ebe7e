/*
 * Emits bursts from a particle system on a canvas and counts what is on screen as time runs on.
 * Make builds the system, a frame is run before the first burst, and time is then advanced by
 * frames or seconds. The checks read the system's two lists, one for particles in flight and one
 * for pooled ones at rest, and the children of its transform, which show whether images are reused
 * or destroyed.
 */
#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "race/screens/UIParticleController.h"
#include "race/screens/UIParticleSystem.h"
#include "tests/TestWorld.h"

namespace {

class UIParticles : public TestWorld {
  protected:
    // The batch stays open until the return, so the amount, the pooling flag and whatever
    // configure changes are written after AddComponent but still inside it.
    UIParticleSystem* Make(int amount, bool pooled = true,
                           const std::function<void(UIParticleSystem&)>& configure = nullptr) {
        engine::ActivationBatch batch;
        auto* canvas = engine::UiBuilder::CreateCanvas("Canvas");
        auto* object = engine::UiBuilder::CreateRect("System", canvas->gameObject(), engine::UiLayout::Full())
                           ->gameObject();
        auto* system = object->AddComponent<UIParticleSystem>();
        system->amount = amount;
        system->isPooled = pooled;
        system->particleSprite = "spark";
        if (configure) configure(*system);
        return system;
    }
    // Particles on screen: flying and with their image shown.
    static int Visible(const UIParticleSystem& system) {
        return static_cast<int>(std::count_if(
            system.enabledUIParticles.begin(), system.enabledUIParticles.end(), [](const UIParticle& p) {
                return p.IsAlive() && p.particleObject && p.particleObject->activeSelf();
            }));
    }
};

TEST_F(UIParticles, APooledSystemEmitsItsPoolAndNoMoreUntilParticlesDie) {
    UIParticleSystem* system = Make(10);
    RunFrames(1);
    EXPECT_EQ(system->disabledUIParticles.size(), 10u);
    system->Emit(true);
    EXPECT_EQ(Visible(*system), 5);
    system->Emit(false);  // the pool runs dry half-way through the burst
    EXPECT_EQ(Visible(*system), 10);
    EXPECT_TRUE(system->disabledUIParticles.empty());

    RunSeconds(2.1);  // lifetimes are 1.5 to 2 s
    EXPECT_EQ(Visible(*system), 0);
    EXPECT_EQ(system->disabledUIParticles.size(), 10u);
    // The children checked below stay at 10 although 5 + 5 + 10 particles have been emitted by
    // then, so this burst must reuse the returned ones.
    system->Emit(false);
    EXPECT_EQ(Visible(*system), 10);
    EXPECT_EQ(system->transform().Children().size(), 10u) << "pooled images are made once";
}

TEST_F(UIParticles, AHalfBurstRoundsDown) {
    UIParticleSystem* system = Make(7);
    RunFrames(1);
    // Half of 7 is 3.5, which gives 3 particles.
    system->Emit(true);
    EXPECT_EQ(Visible(*system), 3);
}

TEST_F(UIParticles, AnUnpooledSystemCreatesParticlesAndDestroysThemWhenTheyDie) {
    UIParticleSystem* system = Make(4, false);
    RunFrames(1);
    EXPECT_TRUE(system->disabledUIParticles.empty());
    system->Emit(false);
    // Without a pool the amount is the size of a burst and no ceiling, so two bursts of 4 leave 8
    // in flight.
    system->Emit(false);
    EXPECT_EQ(Visible(*system), 8);
    RunSeconds(2.1);
    EXPECT_TRUE(system->enabledUIParticles.empty());
    EXPECT_TRUE(system->transform().Children().empty());
}

TEST_F(UIParticles, OpacityIsTheRemainingLifeUnderOneSecond) {
    UIParticleSystem* system = Make(1);
    // Equal bounds take the chance out of the lifetime.
    system->lifetimeMin = system->lifetimeMax = 1.5f;
    RunFrames(1);
    system->Emit(false);
    // This refers to the entry in the list itself, so it is read only while the particle is in
    // flight: 1 s is run of a 1.5 s life.
    const UIParticle& particle = system->enabledUIParticles.front();
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(particle.Image()->color.a, 1.0f);
    RunSeconds(0.75);
    // After 1 s in total about 0.5 s is left, so the opacity is about 0.5; at 0.25 s there was
    // 1.25 s left and it was still full.
    EXPECT_NEAR(particle.Image()->color.a, particle.Lifetime, 1e-5f);
    EXPECT_NEAR(particle.Lifetime, 0.5f, 2 * kFrame);
}

TEST_F(UIParticles, ADirectionalParticleMovesAFixedOffsetEachFrame) {
    UIParticleSystem* system = Make(1);
    RunFrames(1);
    system->Emit(false);
    const UIParticle& particle = system->enabledUIParticles.front();
    RunFrames(10);
    const engine::Vector3 moved = particle.particleObject->transform().localPosition;
    // The direction is the step for one frame and is not scaled by the frame time, so ten frames
    // add up to ten times it.
    EXPECT_NEAR(moved.x, particle.direction.x * 10, 1e-3f);
    EXPECT_NEAR(moved.y, particle.direction.y * 10, 1e-3f);
    EXPECT_GE(particle.speed, 5.0f);
    EXPECT_LE(particle.speed, 6.0f);
}

TEST_F(UIParticles, ContinuousEmissionStartsWithAHalfBurstThenFullBurstsUntilStopped) {
    UIParticleSystem* system = Make(10, false);
    // A life of 5 s outlasts the 3 s or so that are run, so the counts can only grow: 5 from the
    // half burst, then 5 + 10 = 15.
    system->lifetimeMin = system->lifetimeMax = 5.0f;
    RunFrames(1);
    system->EmitContinuous();
    RunFrames(2);
    EXPECT_EQ(Visible(*system), 5);
    RunSeconds(1.0);
    EXPECT_EQ(Visible(*system), 15);
    system->StopEmittingContinuous();
    RunSeconds(2.0);
    EXPECT_EQ(Visible(*system), 15);
}

TEST_F(UIParticles, TheControllerBuildsPoolsOnlyOnce) {
    UIParticleSystem* system = Make(6);
    engine::GameObject* controllerObject = nullptr;
    {
        engine::ActivationBatch batch;
        controllerObject = engine::GameObject::Create("UIParticleController");
        controllerObject->AddComponent<UIParticleController>()->uiParticleSystems.push_back(system);
    }
    RunFrames(1);
    // Repeated calls must leave 6 pooled particles, not add another 6 each time.
    UIParticleController::Instance()->Initialize();
    UIParticleController::Instance()->Initialize();
    EXPECT_EQ(system->disabledUIParticles.size(), 6u);
    EXPECT_THROW(UIParticleController::Instance()->Enable(), NotImplementedError);
    EXPECT_THROW(UIParticleController::Instance()->Disable(), NotImplementedError);
}

TEST_F(UIParticles, AParticleWithADestinationArrivesAndFadesThere) {
    UIParticleSystem* system = Make(1, true, [](UIParticleSystem& s) {
        // The target becomes a sibling of the system under the canvas.
        s.destination =
            engine::UiBuilder::CreateRect("Target", s.transform().parent()->gameObject(),
                                          engine::UiLayout::At({0.5f, 0.5f}, {300, 400}, {10, 10}));
        s.particleMovement = UIParticleMovement::SingleDestination;
        s.lifetimeMin = s.lifetimeMax = 1.0f;
    });
    RunFrames(1);
    system->Emit(false);
    const UIParticle& particle = system->enabledUIParticles.front();
    RunSeconds(0.5);
    const float halfway = particle.SquaredDistanceToDestination();
    // Both sides are squared, so this means more than 100 units away.
    EXPECT_GT(halfway, 100.0f * 100.0f);
    // Stops at 0.99 s, just short of the 1 s life, while the particle can still be measured. A
    // tenth of the squared distance is about a third of the distance.
    RunSeconds(0.49);
    EXPECT_LT(particle.SquaredDistanceToDestination(), 0.1f * halfway);
    EXPECT_LT(particle.Image()->color.a, 0.05f);
}

}  // namespace
