#include "race/progress/ScoreController.h"

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SaveController.h"
#include "race/actors/OpponentController.h"
#include "race/progress/TaskController.h"
#include "race/track/Movement.h"
#include "race/track/MovementData.h"
#include "race/track/Slide.h"
#include "tests/race/RaceSceneTest.h"

namespace {

using engine::PlayerPrefs;

// Places of the task pool (data/Tasks.json) that count finishing places, with their targets.
constexpr int kTopThree = 2;  // "Finish in the top 3", once
constexpr int kTopTwo = 5;    // "Finish in the top 2 twice"
constexpr int kWin = 8;       // "Win 3 races"

// A race ended by hand in a chosen place: the bodies stop, the player waits just past the last node
// before the pool, and as many opponents as the place needs sit ahead of it, the rest far behind.
class Finish : public RaceSceneTest {
  protected:
    const int64_t kNow = engine::DateTime(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks();

    void SetUp() override {
        RaceSceneTest::SetUp();
        engine::DateTime::SetClock([this] { return kNow; });
    }
    void TearDown() override {
        engine::DateTime::ResetClock();
        RaceSceneTest::TearDown();
    }
    // Today's three tasks: the place tasks with the given progress.
    static void PlaceTasks(int topThree, int topTwo, int wins) {
        PlayerPrefs::SetString(TaskController::LastTaskDatePlayerPrefsKey,
                               std::to_string(engine::DateTime::Now().Ticks()));
        PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey,
                               std::to_string(kTopThree) + ":" + std::to_string(topThree) + "/" +
                                   std::to_string(kTopTwo) + ":" + std::to_string(topTwo) + "/" +
                                   std::to_string(kWin) + ":" + std::to_string(wins));
    }
    void FinishIn(int place) {
        if (game()->gameState != GameState::Race) StartRace();
        RunFrames(2);
        engine::Time::SetTimeScale(0.0f);
        Movement* player = PlayerController::Instance()->Movement();
        const std::vector<float>& d = player->CurrentSlide()->NodeDistances();
        const size_t n = d.size();
        const float line = 0.5f * (d[n - 2] + d[n - 1]);
        int ahead = place - 1;
        for (Movement* racer : CharacterController::Instance()->GetAllCharacterMovements()) {
            if (racer == player) continue;
            MovementData at;
            at.distanceCovered = ahead-- > 0 ? 0.5f * (line + d[n - 1]) : d[n / 2];
            racer->Move(at);
        }
        MovementData at;
        at.distanceCovered = line;
        player->Move(at);
        RunFrames(1);
        ASSERT_TRUE(score().IsRaceOver());
        ASSERT_EQ(score().CurrentRacePosition(), place);
    }
    // The scaled wait before the score screen runs again.
    void ToScore() {
        engine::Time::SetTimeScale(1.0f);
        RunUntil(GameState::Score);
    }
    static ScoreController& score() { return *ScoreController::Instance(); }
    static std::vector<int> Progress() {
        std::vector<int> values;
        for (const Task* task : TaskController::Instance()->Tasks())
            values.push_back(task->Value);
        return values;
    }
};

// The place multiplies the race's points (5, 3 and 2 for the podium, else 1) and counts for its own
// task and for the tasks of every worse place.
TEST_F(Finish, EachPlaceMultipliesThePointsAndAdvancesThePlaceTasksItMeets) {
    const int podium[] = {5, 3, 2};
    for (int place = 1;; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        ResetAll();
        SetUp();
        PlaceTasks(0, 0, 0);
        BootToStart();
        const int racers =
            static_cast<int>(CharacterController::Instance()->GetAllCharacterMovements().size());
        ASSERT_GE(racers, 5) << "places past the podium to try";
        if (place > racers) break;
        StartRace();
        for (int i = 0; i < 17; ++i)
            score().AddRacePoints(PointType::PassOpponent);  // 3 points each
        FinishIn(place);
        EXPECT_EQ(score().NonMultipliedRacePoints(), 51);
        EXPECT_EQ(score().CurrentRacePoints(), 51 * (place <= 3 ? podium[place - 1] : 1));
        EXPECT_EQ(Progress(), (std::vector<int>{place <= 3 ? 1 : 0, place <= 2 ? 1 : 0, place == 1 ? 1 : 0}));
    }
}

// The iron tube is promoted after three races worse than third in a row; with the first-time races on
// (a setting the shipped data leaves off), a bad one of them counts as three and a good one as two.
TEST_F(Finish, RacesWorseThanThirdCountTowardsTheIronTubePromotion) {
    const struct {
        bool firstTimeRace;
        int counterBefore, place, counterAfter;
    } cases[] = {{false, 1, 4, 2}, {false, 2, 3, 0}, {false, 0, 7, 1}, {true, 0, 4, 3}, {true, 0, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstTimeRace ? "first-time race" : "race") + ", place " +
                     std::to_string(c.place));
        ResetAll();
        SetUp();
        BootToStart();
        game()->MutableGameSettings().IsFTUE = c.firstTimeRace;
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        RunUntil(GameState::Start);
        ASSERT_EQ(OpponentController::Instance()->IsFtueActive(), c.firstTimeRace);
        ScoreController::lostRaceAmount = c.counterBefore;
        FinishIn(c.place);
        EXPECT_EQ(ScoreController::lostRaceAmount, c.counterAfter);
    }
}

// Three tasks done in one race pay each its own trophies, at once; the next race, after the set was
// saved and the scene loaded again, pays none of them again.
TEST_F(Finish, TasksDoneInOneRaceEachPayOnceAndNeverAgain) {
    PlaceTasks(0, 1, 2);
    BootToStart();
    FinishIn(1);
    EXPECT_EQ(score().CurrentRaceTrophies(), 20 + 40 + 60);
    EXPECT_EQ(SaveController::GetTrophyCount(), 120);
    for (const Task* task : TaskController::Instance()->Tasks())
        EXPECT_TRUE(task->JustCompleted) << task->Description;
    ToScore();
    EXPECT_EQ(
        PlayerPrefs::GetString(TaskController::CurrentTasksPlayerPrefsKey),
        std::to_string(kTopThree) + ":1/" + std::to_string(kTopTwo) + ":2/" + std::to_string(kWin) + ":3");

    engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    RunUntil(GameState::Start);
    FinishIn(1);
    EXPECT_EQ(score().CurrentRaceTrophies(), 0);
    EXPECT_EQ(SaveController::GetTrophyCount(), 120);
    EXPECT_TRUE(TaskController::Instance()->AllTasksPreviouslyCompleted());
}

}  // namespace
