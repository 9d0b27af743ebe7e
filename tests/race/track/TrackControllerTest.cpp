/*
 * Exercises the track controller and the ramps and boosters of its slide in a test world. Apart
 * from the level test, which loads the race scene and starts the controller's coroutine itself,
 * the tests call LoadTrack and reach the elements through the track's Slide. Some then write an
 * element's pathIndex or horizontalPosition directly, and PlaceOnTrack turns those fields into a
 * position. Expected difficulty offsets are read from Tracks.json, so that data can change without
 * touching the test.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataReader.h"
#include "race/track/Ramp.h"
#include "race/track/SpeedBooster.h"
#include "tests/race/track/TrackTestWorld.h"

namespace {

using TrackControllerTest = TrackTestWorld;

TEST_F(TrackControllerTest, LevelsCycleThroughTheTracksAndLevelZeroLoadsTrackOne) {
    engine::SceneManager::LoadSceneNow(kRaceScene);
    TrackController& tracks = *TrackController::Instance();
    ASSERT_EQ(tracks.TotalTrackAmount(), 4);
    struct Case {
        int level, index;
    };
    // With 4 tracks, levels above 4 wrap round from 1: level 7 gives (7 - 1) % 4 + 1 = 3, and 9
    // gives 1. Levels 4 and 8 must give 4, where a plain modulo would give 0. Level 0 stays 0 here
    // and is dealt with by the load.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{4, 4}, Case{7, 3}, Case{8, 4}, Case{9, 1}})
        EXPECT_EQ(tracks.GetTrackIndexFromTrackLevel(c.level), c.index) << "level " << c.level;

    // Opened before the load starts, because the message checked at the end is logged during it.
    engine::LogCapture log;
    tracks.StartRoutine(tracks.LoadTrackSceneAsync(tracks.GetTrackIndexFromTrackLevel(0)));
    // The load is a coroutine, so the track exists only after some frames have run.
    RunFrames(10);
    ASSERT_NE(tracks.Track(), nullptr);
    EXPECT_EQ(tracks.CurrentTrackIndex(), 1);
    EXPECT_EQ(tracks.TrackEntranceAttachIndex(), 55);
    EXPECT_NE(engine::SceneManager::GetSceneByBuildIndex(3), nullptr);
    // The message carries the requested index 0, although CurrentTrackIndex has become 1.
    EXPECT_TRUE(log.Contains("TrackController: Track build index: 0 / Total track level: 0"));
}

TEST_F(TrackControllerTest, EveryTrackSceneLoadsWithItsSlideAndEntrance) {
    const std::vector<engine::DataReader> catalogue =
        engine::DataReader::Open("tracks/Tracks.json").Array("tracks");
    ASSERT_EQ(catalogue.size(), 4u);
    for (int number = 1; number <= 4; ++number) {
        Track* track = LoadTrack(number);
        ASSERT_NE(track, nullptr) << number;
        EXPECT_EQ(TrackController::Instance()->CurrentTrackIndex(), number);
        EXPECT_EQ(TrackController::Instance()->TrackEntranceAttachIndex(),
                  number == 1 || number == 3 ? 55 : 45);
        EXPECT_FALSE(track->Slide()->SpeedBoosters().empty());
        EXPECT_FALSE(track->Slide()->Ramps().empty());
        // Track numbers start at 1 and the catalogue at 0, so track 1 is compared with entry 0.
        EXPECT_EQ(TrackController::Instance()->GetTrackDifficultyOffset(number),
                  catalogue[number - 1].Int("Difficulty"));
    }
    // A number past the last track gives an offset of 0 instead of failing.
    EXPECT_EQ(TrackController::Instance()->GetTrackDifficultyOffset(5), 0);
}

TEST_F(TrackControllerTest, NearestElementAheadWithinRangeFirstInListOnATie) {
    Track* track = LoadTrack(1);
    const auto& boosters = track->Slide()->SpeedBoosters();
    const int node = boosters[1]->ClosestNodeIndex();
    const float h = boosters[1]->HorizontalPosition();
    // The range is counted forward and includes its end: an element 30 nodes ahead is found with
    // range 30 but not with 29, and one a single node behind is not found.
    EXPECT_TRUE(track->IsSpeedBoosterInRange(node, 0));
    EXPECT_FLOAT_EQ(track->GetClosestSpeedBoosterHorizontalPosition(node - 30, 30), h);
    EXPECT_FALSE(track->IsSpeedBoosterInRange(node - 30, 29));
    EXPECT_FALSE(track->IsSpeedBoosterInRange(node + 1, 5));
    // 0 is also the centre line, so a caller needs the in-range query to tell "nothing there" from
    // "in the middle".
    EXPECT_FLOAT_EQ(track->GetClosestSpeedBoosterHorizontalPosition(node + 1, 5), 0.0f);
    // Two boosters on one node: the first in the list wins.
    boosters[2]->pathIndex = node;
    // With h = 0.3 this gives -0.4, so the returned value tells which of the two boosters was
    // chosen.
    boosters[2]->horizontalPosition = -h - 0.1f;
    EXPECT_FLOAT_EQ(track->GetClosestSpeedBoosterHorizontalPosition(node - 10, 40), h);
    const auto& ramps = track->Slide()->Ramps();
    EXPECT_TRUE(track->IsWaterRampInRange(ramps[0]->ClosestNodeIndex() - 20, 20));
    EXPECT_FLOAT_EQ(track->GetClosestWaterRampHorizontalPosition(ramps[0]->ClosestNodeIndex() - 20, 20),
                    ramps[0]->HorizontalPosition());
}

TEST_F(TrackControllerTest, WithRampsDisabledNoRampIsSeenOrBuiltButBoostersRemain) {
    GameSettings settings = GameSettings::LoadFile();
    settings.IsWaterRampsEnabled = false;
    // Must come before LoadTrack, since the ramp list is expected to be empty as soon as the track
    // is loaded.
    RaceSettings::SetFallback(&settings);
    engine::LogCapture log;
    Track* track = LoadTrack(2);
    EXPECT_TRUE(track->Slide()->Ramps().empty());
    EXPECT_FALSE(track->IsWaterRampInRange(0, 5000));
    // Ramp objects may still hang below the track; those found must be inactive.
    for (Ramp* ramp : track->gameObject()->GetComponentsInChildren<Ramp>(true))
        EXPECT_FALSE(ramp->gameObject()->activeSelf());
    StartRace();
    EXPECT_EQ(Physics().RampCount(), 0);
    EXPECT_FALSE(track->Slide()->SpeedBoosters().empty());
    // An empty ramp list is a normal state when ramps are disabled, so it must not be logged as a
    // problem.
    EXPECT_FALSE(log.Contains("Water Ramp issue: Array is empty!"));
}

TEST_F(TrackControllerTest, RandomisedElementsStayNearTheirAuthoredNodesRaceAfterRace) {
    Track* track = LoadTrack(1);
    Slide& slide = *track->Slide();
    // Offsets count from the authored node, not from the last position. If they built up from race
    // to race, fifty rounds would soon leave the window.
    for (int race = 0; race < 50; ++race) {
        slide.RandomizeWaterRampAndSpeedBoosterPositions(false);
        for (Ramp* ramp : slide.Ramps()) {
            // The window is lopsided: a ramp authored at node 200 may land on 190 to 209.
            ASSERT_GE(ramp->ClosestNodeIndex(), ramp->OriginalPathIndex() - 10);
            ASSERT_LE(ramp->ClosestNodeIndex(), ramp->OriginalPathIndex() + 9);
            ASSERT_LE(std::abs(ramp->HorizontalPosition()), 0.9f);
        }
        for (SpeedBooster* booster : slide.SpeedBoosters()) {
            // Near the start the lower bound stops at 0: a booster authored at node 4 may land on
            // 0 to 13. Boosters also keep to a narrower strip than ramps, 0.7 against 0.9.
            ASSERT_GE(booster->ClosestNodeIndex(), std::max(0, booster->OriginalPathIndex() - 10));
            ASSERT_LE(booster->ClosestNodeIndex(), booster->OriginalPathIndex() + 9);
            ASSERT_LE(std::abs(booster->HorizontalPosition()), 0.7f);
        }
    }
    // Horizontal-only randomisation keeps the nodes, and the element sits on its new spot.
    std::vector<int> before;
    for (Ramp* ramp : slide.Ramps())
        before.push_back(ramp->ClosestNodeIndex());
    slide.RandomizeWaterRampAndSpeedBoosterPositions(true);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(slide.Ramps()[i]->ClosestNodeIndex(), before[i]);
}

// Checked against the slide's geometry rather than the placement code: a booster sits in its node's
// cross-section, on the centre line at horizontal 0, and mirrors itself when its horizontal flips.
TEST_F(TrackControllerTest, BoostersSitOnTheirNodesCrossSection) {
    Track* track = LoadTrack(1);
    Slide& slide = *track->Slide();
    SpeedBooster* booster = slide.SpeedBoosters()[0];
    const int node = booster->ClosestNodeIndex();
    const engine::Vector3 p0 = slide.WorldPosition(node);
    const engine::Vector3 forward = (slide.WorldPosition(node + 1) - p0).Normalized();
    const engine::Vector3 up = slide.WorldNormal(node);
    // With up (0, 1, 0) and forward (0, 0, 1) this product is (1, 0, 0), the right-hand side.
    // Swapping the operands would flip the sign and fail the last check in the loop.
    const engine::Vector3 side = engine::Vector3::Cross(up, forward).Normalized();
    auto placeAt = [&](float horizontal) {
        booster->horizontalPosition = horizontal;
        booster->PlaceOnTrack();
        return booster->transform().position() - p0;
    };

    // Height along the normal is left unchecked here, so a booster may be lifted off the surface.
    const engine::Vector3 centre = placeAt(0.0f);
    EXPECT_NEAR(engine::Vector3::Dot(centre, forward), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Dot(centre, side), 0.0f, 1e-3f);
    for (float h : {0.3f, 0.7f}) {
        const engine::Vector3 right = placeAt(h);
        const engine::Vector3 left = placeAt(-h);
        EXPECT_NEAR(engine::Vector3::Dot(right, forward), 0.0f, 1e-3f);
        EXPECT_NEAR(engine::Vector3::Dot(right, side), -engine::Vector3::Dot(left, side), 1e-3f);
        EXPECT_NEAR(engine::Vector3::Dot(right, up), engine::Vector3::Dot(left, up), 1e-3f);
        // Positive horizontals lie on the slide's right-hand side.
        EXPECT_GT(engine::Vector3::Dot(right, side), 0.5f * h);
        EXPECT_EQ(booster->ClosestNodeIndex(), node);
    }
}

TEST_F(TrackControllerTest, ElementsNearTheEndsAreClampedOntoThePath) {
    Track* track = LoadTrack(3);
    Ramp* ramp = track->Slide()->Ramps()[0];
    // The last node has no successor to give a direction. On a path of 1200 nodes, index 1199 is
    // pulled back to 1198, and PlaceOnTrack stores the corrected index in the ramp.
    ramp->pathIndex = track->Slide()->NodeCount() - 1;
    ramp->PlaceOnTrack();
    EXPECT_EQ(ramp->ClosestNodeIndex(), track->Slide()->NodeCount() - 2);
}

}  // namespace
