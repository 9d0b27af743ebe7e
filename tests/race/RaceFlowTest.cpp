#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/game/AutoplayDriver.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SaveController.h"
#include "race/progress/TaskController.h"
#include "race/progress/UpgradeController.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "race/track/TrackController.h"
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

// A skilled ride on the top speed and boost levels wins; an idle ride on the first levels loses. Each
// case first makes sure its race ended as meant, so both branches really run.
TEST_F(Race, AWinRaisesTheTrackLevelAndALossDoesNot) {
    const struct {
        const char* ride;
        BotSkill skill;
        int upgradeLevel;
        bool wins;
    } cases[] = {{"skilled and upgraded", BotSkill::Skilled, UpgradeController::maxUpgradeLevel, true},
                 {"idle", BotSkill::Idle, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ride);
        ResetAll();
        SetUp();
        engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, 4);
        engine::PlayerPrefs::SetInt(SaveController::UpgradeSpeedLevelKey, c.upgradeLevel);
        engine::PlayerPrefs::SetInt(SaveController::UpgradeBoostLevelKey, c.upgradeLevel);
        BootToStart();
        StartRace();
        AutoplayDriver hands(c.skill);
        for (int frame = 0; frame < 8000 && game()->gameState == GameState::Race; ++frame) {
            hands.Tick();
            RunFrames(1);
        }
        hands.Release();
        RunUntil(GameState::Score);
        ASSERT_EQ(score()->CurrentRacePosition() == 1, c.wins) << "place " << score()->CurrentRacePosition();
        EXPECT_EQ(game()->playerWonRace, c.wins);
        EXPECT_EQ(score()->TotalTrackLevel(), c.wins ? 5 : 4);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::TotalTrackLevelKey, 0), c.wins ? 5 : 4);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::TotalRaceAmountKey, 0), 1);
        EXPECT_TRUE(player()->HandledFinish());
        EXPECT_EQ(CharacterController::Instance()->MovementsInSavedOrder().size(),
                  CharacterController::Instance()->GetAllCharacterMovements().size());
        // The next race is ridden on the track of the new level.
        const int expectedTrack = TrackController::Instance()->GetTrackIndexFromTrackLevel(c.wins ? 5 : 4);
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        RunUntil(GameState::Start);
        EXPECT_EQ(TrackController::Instance()->CurrentTrackIndex(), expectedTrack);
        EXPECT_EQ(score()->TotalTrackLevel(), c.wins ? 5 : 4);
    }
}

// Over a skilled ride every event of the slide earns the points of its own kind and advances the
// tasks of its own kind: the race's points are the sum of the events by the points table, and a ramp,
// a booster and an overtaking task each count their own events.
TEST_F(Race, EachSlideEventEarnsItsOwnPointsAndTaskProgress) {
    engine::PlayerPrefs::SetString(TaskController::LastTaskDatePlayerPrefsKey,
                                   std::to_string(engine::DateTime::Now().Ticks()));
    engine::PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey, "1:0/0:0/3:0");
    BootToStart();
    const TaskController& tasks = *TaskController::Instance();
    ASSERT_EQ(tasks.EasyTask()->TrophyType, TrophyType::WaterRamp);
    ASSERT_EQ(tasks.MediumTask()->TrophyType, TrophyType::SpeedBooster);
    ASSERT_EQ(tasks.HardTask()->TrophyType, TrophyType::PassOpponent);
    StartRace();
    // Up to the finish, where counting stops.
    AutoplayDriver hands(BotSkill::Skilled);
    for (int frame = 0; frame < 8000 && !score()->IsRaceOver(); ++frame) {
        hands.Tick();
        RunFrames(1);
    }
    hands.Release();
    ASSERT_TRUE(score()->IsRaceOver());
    const PhysicsCharacter* body = PhysicsController::Instance()->GetPhysicsCharacter(player()->Movement());
    ASSERT_NE(body, nullptr);
    ASSERT_GT(body->AwardedPoints(PointType::WaterRamp), 0);
    ASSERT_GT(body->AwardedPoints(PointType::SpeedBooster), 0);
    int64_t expected = 0;
    for (const Point& p : score()->pointsSetup)
        expected += int64_t{p.PointAmount} * body->AwardedPoints(p.PointType);
    EXPECT_EQ(score()->NonMultipliedRacePoints(), expected);
    EXPECT_EQ(tasks.EasyTask()->Value, body->AwardedPoints(PointType::WaterRamp));
    EXPECT_EQ(tasks.MediumTask()->Value, body->AwardedPoints(PointType::SpeedBooster));
    EXPECT_EQ(tasks.HardTask()->Value, body->AwardedPoints(PointType::PassOpponent));
    const std::pair<PointType, TrophyType> kinds[] = {
        {PointType::WaterRamp, TrophyType::WaterRamp},
        {PointType::SpeedBooster, TrophyType::SpeedBooster},
        {PointType::PassOpponent, TrophyType::PassOpponent},
        {PointType::BackBump, TrophyType::BackBump},
        {PointType::JumpOverOpponent, TrophyType::JumpOverOpponent}};
    for (const auto& [point, trophy] : kinds)
        EXPECT_EQ(body->AwardedTrophies(trophy), body->AwardedPoints(point)) << static_cast<int>(point);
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

// The camera's view is fixed in height, so the slide on screen is as large as the window is tall:
// a drag over the same share of the height moves the racer the same on every window.
TEST_F(Race, ADragSteersTheSameOnEveryWindow) {
    const std::pair<int, int> windows[] = {{540, 960}, {1080, 1920}, {720, 1600}, {960, 540}, {1600, 720}};
    std::vector<float> pushes;
    for (const auto& [width, height] : windows) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ResetAll();
        SetUp();
        engine::Screen::SetSize(width, height);
        BootToStart();
        StartRace();
        RunSeconds(1.0);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        Hold(w * 0.5f, h * 0.5f, true);
        Hold(w * 0.5f, h * 0.5f, false);
        Hold(w * 0.5f + h * 0.05f, h * 0.5f, false);
        ASSERT_TRUE(player()->SteeredThisFrame());
        pushes.push_back(player()->LastSteeringDelta());
        input.PointerUp({w * 0.5f, h * 0.5f});
        RunFrames(1);
    }
    ASSERT_GT(pushes.front(), 0.0f);
    for (float push : pushes)
        EXPECT_NEAR(push, pushes.front(), 1e-4f * pushes.front());
}

// The autoplay hands steer as a player would, by shares of the slide on screen, so one seed is one
// race whatever the window: the same place and points, the same distance but for rounding (hands
// measured in the window's width ended half a metre and hundreds of points apart).
TEST_F(Race, TheBotRidesTheSameRaceOnEveryWindow) {
    const std::pair<int, int> windows[] = {{540, 960}, {720, 1600}, {960, 540}};
    std::vector<std::tuple<int, int, float>> results;
    for (const auto& [width, height] : windows) {
        ResetAll();
        SetUp();
        engine::Screen::SetSize(width, height);
        BootToStart();
        StartRace();
        AutoplayDriver hands(BotSkill::Casual);
        for (int frame = 0; frame < 8000 && game()->gameState == GameState::Race; ++frame) {
            hands.Tick();
            RunFrames(1);
        }
        hands.Release();
        RunUntil(GameState::Score);
        results.emplace_back(score()->CurrentRacePosition(), score()->CurrentRacePoints(),
                             player()->Movement()->DistanceCovered());
    }
    for (size_t i = 1; i < results.size(); ++i) {
        EXPECT_EQ(std::get<0>(results[i]), std::get<0>(results[0])) << windows[i].first;
        EXPECT_EQ(std::get<1>(results[i]), std::get<1>(results[0])) << windows[i].first;
        EXPECT_NEAR(std::get<2>(results[i]), std::get<2>(results[0]), 0.1f) << windows[i].first;
    }
}
