/*
 * Runs races from the start screen and checks the rules that span them: saved progress, points,
 * steering and repeatability. A test boots the scene, forces the race state, then either steps a
 * few frames or runs on to the score screen, and reads the outcome from the controller singletons
 * and PlayerPrefs. Because that state is shared, a test that needs several runs calls ResetAll and
 * SetUp before each one.
 */
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/SaveController.h"
#include "race/track/Movement.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class Race : public RaceSceneTest {
  protected:
    ScoreController* score() { return ScoreController::Instance(); }
    PlayerController* player() { return PlayerController::Instance(); }

    // Feeds in one pointer event and then steps a single frame, so the player controller has dealt
    // with it by the time the caller reads the steering. The first call for a finger must pass
    // down as true, since a move continues a finger that is already on the screen.
    void Hold(float x, float y, bool down) {
        if (down)
            input.PointerDown({x, y});
        else
            input.PointerMove({x, y});
        RunFrames(1);
    }
};

TEST_F(Race, SavedTrackLevelIsClampedAndSetsTheDifficulty) {
    struct Case {
        int saved, track, difficulty;
    };
    // Three tracks share one difficulty level, which is (track - 1) / 3 + 1 in whole numbers:
    // track 3 gives 2 / 3 + 1 = 1, track 4 gives 3 / 3 + 1 = 2 and track 100 gives 99 / 3 + 1 =
    // 34. The saved value is first clamped to 1..100, so 0 and -4 become 1, and 250 becomes 100.
    for (Case c : {Case{0, 1, 1}, Case{-4, 1, 1}, Case{3, 3, 1}, Case{4, 4, 2}, Case{99, 99, 33},
                   Case{250, 100, 34}}) {
        ResetAll();
        SetUp();
        // The level has to be written after the reset, which clears saved data, and before the
        // boot, which loads the scene that uses it.
        engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, c.saved);
        BootToStart();
        EXPECT_EQ(score()->TotalTrackLevel(), c.track) << c.saved;
        EXPECT_EQ(score()->TotalDifficultyLevel(), c.difficulty) << c.saved;
    }
}

TEST_F(Race, PointsFollowTheMultiplierWithHalvesToEvenAndFreezeAtTheFinish) {
    BootToStart();
    StartRace();
    // Points are compared as differences from here, so the test does not depend on the score a
    // race starts with.
    const int before = score()->CurrentRacePoints();
    score()->SetPointsMultiplier(1.5f);
    score()->AddRacePoints(PointType::SpeedBooster);  // 5 x 1.5 = 7.5 -> 8
    EXPECT_EQ(score()->CurrentRacePoints() - before, 8);
    score()->AddRacePoints(PointType::PassOpponent);  // 3 x 1.5 = 4.5 -> 4
    EXPECT_EQ(score()->CurrentRacePoints() - before, 12);
    score()->SetPointsMultiplier(0.5f);  // never below 1
    EXPECT_FLOAT_EQ(score()->PointsMultiplier(), 1.0f);

    RunUntil(GameState::Score);
    const int final = score()->CurrentRacePoints();
    // At the score screen the total has become the plain race points times the factor for the
    // finishing place, whichever place this run happens to end in.
    EXPECT_EQ(score()->NonMultipliedRacePoints() *
                  ScoreController::GetMultiplierForPosition(score()->CurrentRacePosition()),
              final);
    score()->AddRacePoints(PointType::WaterRamp);
    EXPECT_EQ(score()->CurrentRacePoints(), final);
}

TEST_F(Race, AWinRaisesTheTrackLevelAndALossDoesNot) {
    BootToStart();
    StartRace();
    RunUntil(GameState::Score);
    const bool won = score()->CurrentRacePosition() == 1;
    EXPECT_EQ(game()->playerWonRace, won);
    // The default of 0 appears in neither outcome: even a loss leaves level 1 stored, and a win
    // moves it on to 2.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::TotalTrackLevelKey, 0), won ? 2 : 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::TotalRaceAmountKey, 0), 1);
    EXPECT_TRUE(player()->HandledFinish());
    EXPECT_EQ(CharacterController::Instance()->MovementsInSavedOrder().size(),
              CharacterController::Instance()->GetAllCharacterMovements().size());
}

TEST_F(Race, TheSameSeedRunsTheSameRace) {
    auto runOnce = [this] {
        ResetAll();
        SetUp();
        BootToStart();
        StartRace();
        RunUntil(GameState::Score);
        return std::make_tuple(score()->CurrentRacePosition(), score()->CurrentRacePoints(),
                               engine::Time::FrameCount(), player()->Movement()->DistanceCovered());
    };
    // C++ leaves open which argument is evaluated first. That does no harm, because each call
    // rebuilds the world before it races.
    EXPECT_EQ(runOnce(), runOnce());
}

// A headless run skips the particles, wakes, rider meshes and labels nobody sees; every racer
// must still end where it ends in a window.
TEST_F(Race, AnUnseenRaceRunsAsASeenOne) {
    auto runOnce = [this](bool shown) {
        ResetAll();
        SetUp();
        // Set after the reset and before the boot, so loading the scene and running the race both
        // happen under the same setting.
        engine::Application::SetVisualsShown(shown);
        BootToStart();
        StartRace();
        RunUntil(GameState::Score);
        std::vector<float> places;
        for (const Movement* racer : CharacterController::Instance()->GetAllCharacterMovements()) {
            places.push_back(racer->DistanceCovered());
            places.push_back(racer->transform().position().x);
        }
        return std::make_tuple(score()->CurrentRacePosition(), score()->CurrentRacePoints(),
                               engine::Time::FrameCount(), places);
    };
    EXPECT_EQ(runOnce(true), runOnce(false));
}

TEST_F(Race, SteeringStartsAtRestForANewFingerAndIgnoresTheScreenEdges) {
    BootToStart();
    StartRace();
    RunSeconds(1.0);
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    Hold(w * 0.5f, h * 0.5f, true);
    EXPECT_FALSE(player()->SteeredThisFrame());  // the press only sets the reference
    Hold(w * 0.7f, h * 0.5f, false);
    EXPECT_TRUE(player()->SteeredThisFrame());
    EXPECT_FLOAT_EQ(player()->LastSteeringDelta(), 0.0f);  // first held frame of a new finger
    Hold(w * 0.8f, h * 0.5f, false);
    EXPECT_GT(player()->LastSteeringDelta(), 0.0f);
    const float delta = player()->LastSteeringDelta();
    Hold(w * 0.8f, h * 0.5f, false);  // the finger rests: the push fades
    EXPECT_LT(player()->LastSteeringDelta(), delta);
    // The finger is still down and has moved sideways to 0.3 of the width, so the height alone, 4%
    // or 97% of the screen, is what stops the steering.
    for (float y : {h * 0.04f, h * 0.97f}) {
        Hold(w * 0.3f, y, false);
        EXPECT_FALSE(player()->SteeredThisFrame()) << y;
    }
    // Lifted at mid height, where steering does work, so the release is what ends it and not the
    // edge rule.
    input.PointerUp({w * 0.3f, h * 0.5f});
    RunFrames(1);
    EXPECT_FALSE(player()->SteeredThisFrame());
}

}  // namespace
