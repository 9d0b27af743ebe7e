/*
 * Checks that hit, splash and ripple effects are taken from a pool, placed, and given back once
 * their particles are gone. Build makes an EffectController with small templates whose timing is
 * known, and each Instantiate call then takes a copy from the pool that belongs to its template.
 * Running time lets the copy play out, after which the controller switches it off and stores it
 * again. The tests follow this through two numbers, the live effects and the copies stored per
 * template. The last test repeats the cycle with the game's own templates.
 */
#include "race/actors/EffectController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "race/actors/EffectPrefabs.h"
#include "race/actors/ParticleEffect.h"
#include "race/actors/RippleParticleEffect.h"
#include "tests/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// An effect of a burst on its root and one on a child; `loop` makes the child run forever.
template <class T>
T* Template(const char* name, GameObject* parent, bool loop,
            const Quaternion& rotation = Quaternion::identity) {
    GameObject* built = engine::CreatePrefab(
        name,
        [name, loop, rotation](GameObject* under) {
            engine::ActivationBatch batch;
            GameObject* root = GameObject::Create(name, under);
            root->transform().localRotation = rotation;
            for (GameObject* holder : {root, GameObject::Create("Child", root)}) {
                auto* system = holder->AddComponent<engine::ParticleSystem>();
                system->playOnAwake = false;
                // Just the child may loop, so the root's system still ends. An effect that looked
                // at its root alone would wrongly count as finished.
                system->loop = loop && holder != root;
                system->duration = 0.2f;
                system->rateOverTime = 0.0f;
                // Three particles appear at time 0 and none later, and each lives 0.5 seconds. The
                // whole effect is therefore over within the 0.6 seconds the tests wait.
                system->bursts = {{0.0f, 3}};
                system->startLifetime = 0.5f;
            }
            root->AddComponent<T>();
            return root;
        },
        parent);
    return built->GetComponent<T>();
}

class EffectControllerTest : public TestWorld {
  protected:
    // The three templates are assigned while the batch is still open, and the pools are already
    // full when this returns. A looping hit effect is optional; splash and ripple always end.
    void Build(bool loopingHit = false) {
        engine::ActivationBatch batch;
        effects = GameObject::Create("EffectController")->AddComponent<EffectController>();
        effects->hitParticleEffect = Template<ParticleEffect>("Hit", effects->gameObject(), loopingHit);
        // The tilt of -90 degrees lets a later test tell whether the template's own rotation takes
        // part in the result.
        effects->splashParticleEffect =
            Template<ParticleEffect>("Splash", effects->gameObject(), false, Quaternion::Euler(-90, 0, 0));
        effects->rippleParticleEffect =
            Template<RippleParticleEffect>("Ripple", effects->gameObject(), false);
    }
    // Copies are counted per template, so the template object itself is the key to its pool.
    int Stored(const engine::Object* effectTemplate) const {
        return effects->EffectPool().StoredCount(effectTemplate);
    }
    EffectController* effects = nullptr;
};

TEST_F(EffectControllerTest, PoolsTenInactiveCopiesOfEachEffect) {
    Build();
    // The list type is spelled out because the templates are pointers to different classes, from
    // which the compiler could not deduce a common element type.
    for (const engine::Object* t : std::initializer_list<const engine::Object*>{
             effects->hitParticleEffect, effects->splashParticleEffect, effects->rippleParticleEffect})
        EXPECT_EQ(Stored(t), 10);
    EXPECT_TRUE(engine::FindObjectsOfType<ParticleEffect>().empty())
        << "pooled copies and templates are inactive";
}

TEST_F(EffectControllerTest, HitEffectGoesBackToItsPoolWhenItsParticlesHaveDied) {
    Build();
    effects->InstantiateHitParticles(Vector3(1, 2, 3), Quaternion::identity);
    // One of the ten copies has left the pool, and it must be the one live effect found below.
    EXPECT_EQ(Stored(effects->hitParticleEffect), 9);
    ASSERT_EQ(effects->LiveEffectCount(), 1);
    auto live = engine::FindObjectsOfType<ParticleEffect>();
    ASSERT_EQ(live.size(), 1u);
    ParticleEffect* effect = live.front();
    EXPECT_TRUE(effect->Active);
    EXPECT_EQ(effect->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(effect->ParticleSystems.size(), 2u) << "its own system and its child's";
    // One frame is needed for the burst to be emitted before the effect is asked whether it plays.
    RunFrames(1);
    EXPECT_TRUE(effect->IsPlaying());
    RunSeconds(0.6);
    EXPECT_EQ(effects->LiveEffectCount(), 0);
    EXPECT_FALSE(effect->Active);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(Stored(effects->hitParticleEffect), 10);
}

TEST_F(EffectControllerTest, EffectThatLoopsForeverIsNeverReturned) {
    Build(true);
    effects->InstantiateHitParticles(Vector3::zero, Quaternion::identity);
    // Five seconds is ten times the life of a particle, so only the looping child can be keeping
    // the effect out of the pool.
    RunSeconds(5.0);
    EXPECT_EQ(effects->LiveEffectCount(), 1);
    EXPECT_EQ(Stored(effects->hitParticleEffect), 9);
}

TEST_F(EffectControllerTest, EffectsOfOneFrameGetConsecutiveKeysAndThePoolGrowsWhenEmpty) {
    Build();
    // Twelve requests against ten stored copies empty the pool and make it build two more.
    for (int i = 0; i < 12; ++i)
        effects->InstantiateHitParticles(Vector3::zero, Quaternion::identity);
    EXPECT_EQ(effects->LiveEffectCount(), 12);
    EXPECT_EQ(Stored(effects->hitParticleEffect), 0);
    std::vector<uint32_t> keys;
    for (ParticleEffect* effect : engine::FindObjectsOfType<ParticleEffect>())
        keys.push_back(effect->Key);
    // Sorted first, since the search promises no order; the keys must then rise by exactly one,
    // with no gap and no duplicate.
    std::sort(keys.begin(), keys.end());
    ASSERT_EQ(keys.size(), 12u);
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], keys[i - 1] + 1);
    RunSeconds(0.6);
    EXPECT_EQ(Stored(effects->hitParticleEffect), 12) << "the two extra copies are kept too";
}

TEST_F(EffectControllerTest, SplashTurnsByItsTemplateAndRippleFollowsItsRacer) {
    Build();
    GameObject* racer = GameObject::Create("Racer");
    racer->transform().SetPosition(Vector3(5, 0, 5));
    const Quaternion heading = Quaternion::Euler(0, 90, 0);
    effects->InstantiateSplashParticles(Vector3(5, 0, 5), heading, &racer->transform());
    effects->InstantiateRippleParticles(Vector3(5, 0, 5), heading, &racer->transform());
    ParticleEffect* splash = nullptr;
    RippleParticleEffect* ripple = nullptr;
    // The search for ParticleEffect also finds the ripple, so the cast is what tells the two
    // apart.
    for (ParticleEffect* effect : engine::FindObjectsOfType<ParticleEffect>()) {
        if (auto* r = dynamic_cast<RippleParticleEffect*>(effect))
            ripple = r;
        else
            splash = effect;
    }
    ASSERT_TRUE(splash && ripple);
    EXPECT_EQ(splash->transform().parent(), &racer->transform());
    // Rotations do not commute: heading * template would be a different orientation, so the order
    // is part of what is checked.
    const Quaternion expected = Quaternion::Euler(-90, 0, 0) * heading;
    EXPECT_GT(Quaternion::Dot(splash->transform().rotation(), expected), 0.9999f) << "template on the left";
    racer->transform().SetPosition(Vector3(8, 1, 2));
    RunFrames(1);
    // The racer now stands at height 1 and the ripple at 1.6, 0.6 above it, with the same x and z.
    // It got there after a single frame.
    EXPECT_LT(Vector3::Distance(ripple->transform().position(), Vector3(8, 1.6f, 2)), 1e-4f);
}

TEST_F(EffectControllerTest, RaceStatesAreNotSupported) {
    Build();
    EXPECT_THROW(effects->Initialize(), NotImplementedError);
    EXPECT_THROW(effects->Enable(), NotImplementedError);
    EXPECT_THROW(effects->Disable(), NotImplementedError);
}

TEST_F(EffectControllerTest, TheGamesEffectsAllFinish) {
    {
        // The inner block closes the batch as soon as the templates are assigned, before any
        // effect is requested from the controller.
        engine::ActivationBatch batch;
        effects = GameObject::Create("EffectController")->AddComponent<EffectController>();
        effects->hitParticleEffect = EffectPrefabs::HitTemplate(effects->gameObject());
        effects->splashParticleEffect = EffectPrefabs::SplashTemplate(effects->gameObject());
        effects->rippleParticleEffect = EffectPrefabs::RippleTemplate(effects->gameObject());
    }
    GameObject* racer = GameObject::Create("Racer");
    effects->InstantiateHitParticles(Vector3::zero, Quaternion::identity);
    effects->InstantiateSplashParticles(Vector3::zero, Quaternion::identity, &racer->transform());
    effects->InstantiateRippleParticles(Vector3::zero, Quaternion::identity, &racer->transform());
    RunFrames(1);
    int particles = 0;
    for (engine::ParticleSystem* system : engine::FindObjectsOfType<engine::ParticleSystem>())
        particles += system->particleCount();
    // Without this check, templates that emit nothing would pass, because an empty effect is
    // finished too.
    EXPECT_GT(particles, 0);
    // An upper limit for the longest of the game's effects; a system set to loop would still be
    // live at this point.
    RunSeconds(6.0);
    EXPECT_EQ(effects->LiveEffectCount(), 0);
}

}  // namespace
