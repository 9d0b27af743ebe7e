/*
 * Runs whole races in which the physics alone moves the racers, and checks where they end, how
 * long they take, whether they repeat and how many bodies they cost. Race seeds the random state,
 * loads a track, empties the physics, adds one racer and then runs single frames until its
 * movement has finished. It hands back plain values, so a result can still be compared after the
 * world has been reset for a second run.
 */
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics2d/Physics2D.h"
#include "race/track/SlideEndArea.h"
#include "tests/race/track/TrackTestWorld.h"

namespace {

struct RaceResult {
    int frames = 0;
    engine::Vector3 finishPlace;
    float distance = 0.0f;
    bool placed = false;
    int bodiesCreated = 0;
};

class LoneRacer : public TrackTestWorld {
  protected:
    // One racer, pushed only by the physics, from its start node to the pool.
    RaceResult Race(int trackNumber, std::uint32_t seed) {
        // Seeded before the load, so that whatever the load and the race draw repeats for an equal
        // seed.
        engine::Random::InitState(seed);
        Track* track = LoadTrack(trackNumber);
        EXPECT_NE(track, nullptr);
        Physics().Initialize();
        const int entrance = TrackController::Instance()->TrackEntranceAttachIndex();
        PhysicsCharacter* racer = AddRacer("Player", "Player", entrance);
        StartRace();
        RaceResult result;
        const Movement& movement = *racer->CharacterMovement();
        // The cap of 7200 frames, two minutes at 60 a second, ends a race that never finishes.
        while (!movement.IsFinishTransitionDone() && result.frames < 60 * 120) {
            RunFrames(1);
            ++result.frames;
            // Holds seconds, not a length: a line crossed at frame 2400 gives 40. Zero doubles as
            // "not crossed yet", so later frames leave it alone.
            if (movement.IsFinishLineReached() && result.distance == 0.0f)
                result.distance = result.frames / 60.0f;
        }
        result.finishPlace = movement.EndAreaPosition();
        const SlideEndArea& area = *track->SlideEndArea();
        // The end position must equal a place exactly, without tolerance; empty entries in a lane
        // are skipped.
        for (const auto* lane :
             {&area.leftNodeTransforms, &area.centerNodeTransforms, &area.rightNodeTransforms})
            for (const auto& place : *lane)
                if (place && place->transform().position() == result.finishPlace) result.placed = true;
        result.bodiesCreated = engine::Physics2D::BodiesCreated();
        return result;
    }
};

TEST_F(LoneRacer, SlidesFromTheEntranceToAFinishPlaceTheSameWayEveryRun) {
    const RaceResult first = Race(1, 42);
    ASSERT_TRUE(first.placed) << "ends at a place of the finish pool";
    // At default speed a race takes 35 to 60 seconds.
    EXPECT_GT(first.distance, 35.0f);
    EXPECT_LT(first.distance, 60.0f);
    ResetAll();
    ResetPhysics();
    SceneCatalog::RegisterTracks();
    engine::SceneManager::Register(kRaceScene, "RaceTest", [](engine::Scene&) { BuildRace(); });
    const RaceResult second = Race(1, 42);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.finishPlace, first.finishPlace);
}

class EveryTrackRace : public LoneRacer, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTrackRace, TakesThirtyFiveToSixtySeconds) {
    const RaceResult result = Race(GetParam(), 3);
    EXPECT_TRUE(result.placed);
    EXPECT_GT(result.distance, 35.0f);
    EXPECT_LT(result.distance, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrackRace, ::testing::Values(2, 3, 4));

TEST_F(LoneRacer, ASecondRaceTakesItsBodiesFromThePool) {
    Track* track = LoadTrack(2);
    ASSERT_NE(track, nullptr);
    auto race = [&] {
        Physics().Initialize();
        // Eight racers start at indices 45, 60 and so on up to 150, and only the first is tagged
        // as the player.
        for (int i = 0; i < 8; ++i)
            AddRacer("R", i == 0 ? "Player" : "Opponent", 45 + 15 * i);
        StartRace();
        RunFrames(60);
    };
    race();
    const int afterFirst = engine::Physics2D::BodiesCreated();
    // A lower bound only: one body for each racer and each ramp, while other objects may own
    // bodies too.
    EXPECT_GE(afterFirst, 8 + static_cast<int>(CurrentSlide().Ramps().size()));
    race();
    EXPECT_EQ(engine::Physics2D::BodiesCreated(), afterFirst);
    EXPECT_EQ(Physics().CharacterCount(), 8);
    // A reloaded race scene recycles the released bodies too.
    LoadTrack(2);
    race();
    EXPECT_EQ(engine::Physics2D::BodiesCreated(), afterFirst);
}

}  // namespace
