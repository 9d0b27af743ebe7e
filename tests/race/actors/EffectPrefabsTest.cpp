/*
 * Checks that racers built one after another carry the same particle systems as the effect data
 * describes. A reference object gets its systems straight from the data, and the systems of each
 * new racer are compared with it field by field, in the same order. This is done in two rounds
 * with a full reset in between, so values kept from the first racer have to survive the loss of
 * the objects they were read for.
 */
#include "race/actors/EffectPrefabs.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/DataReader.h"
#include "race/actors/RacerPrefab.h"
#include "race/track/Movement.h"
#include "tests/TestWorld.h"

namespace {

using engine::ParticleSystem;

// Lists the trail systems first and the back bump last. The reference list is put together in the
// same order, since the two are compared by index.
std::vector<ParticleSystem*> Systems(const Movement& racer) {
    std::vector<ParticleSystem*> systems;
    for (const auto& trail : racer.trailParticleSystems)
        systems.push_back(trail.Get());
    systems.push_back(racer.backBumpParticleSystem.Get());
    return systems;
}

// Compares exactly, with no tolerance, because both sides should hold the same values from the
// data and not results that were computed separately.
void ExpectSameSystem(const ParticleSystem& got, const ParticleSystem& want) {
    EXPECT_EQ(got.gameObject()->name, want.gameObject()->name);
    EXPECT_EQ(engine::Vector3(got.transform().localPosition),
              engine::Vector3(want.transform().localPosition));
    EXPECT_EQ(engine::Quaternion(got.transform().localRotation),
              engine::Quaternion(want.transform().localRotation));
    EXPECT_EQ(got.duration, want.duration);
    EXPECT_EQ(got.loop, want.loop);
    EXPECT_EQ(got.playOnAwake, want.playOnAwake);
    EXPECT_EQ(got.startLifetime.min, want.startLifetime.min);
    EXPECT_EQ(got.startLifetime.max, want.startLifetime.max);
    EXPECT_EQ(got.startSpeed.max, want.startSpeed.max);
    EXPECT_EQ(got.startSize.max, want.startSize.max);
    EXPECT_EQ(got.startColor, want.startColor);
    EXPECT_EQ(got.maxParticles, want.maxParticles);
    EXPECT_EQ(got.rateOverTime, want.rateOverTime);
    // Has to stop the comparison here if the counts differ, or the loop below could read past the
    // end of the shorter list.
    ASSERT_EQ(got.bursts.size(), want.bursts.size());
    for (size_t i = 0; i < got.bursts.size(); ++i) {
        EXPECT_EQ(got.bursts[i].time, want.bursts[i].time);
        EXPECT_EQ(got.bursts[i].count, want.bursts[i].count);
    }
    EXPECT_EQ(got.shape, want.shape);
    EXPECT_EQ(got.radius, want.radius);
    EXPECT_EQ(got.angle, want.angle);
    EXPECT_EQ(got.randomSeed, want.randomSeed);
}

class EffectPrefabsTest : public TestWorld {};

// Only the first racer reads its particles from the data; every later one, in this scene or the
// next, must carry exactly what the data gives.
TEST_F(EffectPrefabsTest, EveryRacerCarriesTheParticlesTheDataGives) {
    engine::GameObject* reference = engine::GameObject::Create("Reference");
    std::vector<ParticleSystem*> fromData =
        EffectPrefabs::AddSystems(EffectPrefabs::Data().Object("racerTrail"), reference);
    const auto bump = EffectPrefabs::AddSystems(EffectPrefabs::Data().Object("backBump"), reference);
    ASSERT_FALSE(fromData.empty());
    ASSERT_FALSE(bump.empty());
    // A racer refers to one back bump system, so the first one from the data is its counterpart.
    fromData.push_back(bump.front());

    // Within a round the second and third racers are compared as strictly as the first; the second
    // round repeats this in a world that has been reset.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"First", "Second", "Third"}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", racer " << name);
            const Movement* racer = RacerPrefab::Create(name, "Opponent");
            const auto systems = Systems(*racer);
            // Checked before the loop, which indexes both lists with the same counter.
            ASSERT_EQ(systems.size(), fromData.size());
            for (size_t i = 0; i < systems.size(); ++i) {
                ASSERT_NE(systems[i], nullptr);
                ExpectSameSystem(*systems[i], *fromData[i]);
            }
        }
        // A fresh engine, as after a scene reload: the read values outlive the objects.
        ResetAll();
        // The reset destroyed the old reference along with the racers, so the pointers in fromData
        // are dead. They have to be replaced before the next comparison.
        reference = engine::GameObject::Create("Reference");
        fromData = EffectPrefabs::AddSystems(EffectPrefabs::Data().Object("racerTrail"), reference);
        fromData.push_back(
            EffectPrefabs::AddSystems(EffectPrefabs::Data().Object("backBump"), reference).front());
    }
}

}  // namespace
