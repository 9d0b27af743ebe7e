/*
 * Covers how opponents are tuned, counted, loaded and named. The difficulty tests call a
 * controller made by the fixture with settings they change themselves, so they need no running
 * race. The spawn count is a static calculation and the template test uses a bare controller. The
 * last two tests boot the race scene and look at the controller living there, reached through
 * OpponentController::Instance().
 */
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SaveController.h"
#include "race/actors/NickNameGenerator.h"
#include "race/actors/Opponent.h"
#include "race/actors/OpponentController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// Gives each test its own controller and its own settings loaded from file. Tests may overwrite
// fields of this copy, since it is handed to the controller with each call.
class Opponents : public RaceSceneTest {
  protected:
    OpponentController* controller = nullptr;
    GameSettings settings;
    void SetUp() override {
        RaceSceneTest::SetUp();
        controller = engine::GameObject::Create("opponents")->AddComponent<OpponentController>();
        settings = GameSettings::LoadFile();
    }
};

TEST_F(Opponents, DifficultyLevelFollowsTrackParityOverridesAndFtue) {
    // The first four numbers are passed on in this order as the input; ftue goes into the settings
    // instead.
    struct Case {
        int difficulty, track, races, offset;
        bool ftue;
        int expected;
        bool active, wasActive;
    };
    // Difficulty 15 on odd track 11 gives 9, so the cap of 10 applies before the level is taken
    // off; the other way round 14 would be capped to 10. In the first-time rows the level is 3
    // minus the races run. After three races the normal level 4 is back, but the last race still
    // counts as a first-time one; after four, neither flag is set.
    const Case cases[] = {
        {15, 10, 9, 0, false, 10, false, false},  // capped at 10 on an even track
        {15, 11, 9, 0, false, 9, false, false},   // odd tracks are a level easier
        {1, 3, 9, 0, false, 1, false, false},     // never below 1
        {4, 12, 9, 2, false, 6, false, false},    // the track's own offset
        {4, 12, 0, 0, true, 3, true, true},       // first-time races: 3, 2, 1
        {4, 12, 1, 0, true, 2, true, true},      {4, 12, 2, 0, true, 1, true, true},
        {4, 12, 3, 0, true, 4, false, true},     {4, 12, 4, 0, true, 4, false, false},
    };
    for (const Case& c : cases) {
        settings.IsFTUE = c.ftue;
        const auto d =
            controller->ComputeDifficultyLevel({c.difficulty, c.track, c.races, c.offset}, settings);
        EXPECT_EQ(d.level, c.expected) << c.difficulty << "/" << c.track << "/" << c.races;
        EXPECT_EQ(d.isFtueActive, c.active) << c.races;
        EXPECT_EQ(d.wasFtueActiveLastRace, c.wasActive) << c.races;
    }
}

TEST_F(Opponents, OverrideListAppliesOnlyWhenLongEnough) {
    controller->isOverrideDifficultyLevelsEnabled = true;
    // Track 1 reads the first entry and track 2 the second. The entry replaces the difficulty
    // altogether: track 1 gives 5 although odd tracks are otherwise a level easier. Track 4 has no
    // entry, so its difficulty of 6 stands.
    controller->overrideDifficultyLevels = {5, 0};
    settings.IsFTUE = false;
    EXPECT_EQ(controller->ComputeDifficultyLevel({3, 2, 9, 0}, settings).level, 1);  // entry 0 gives 1
    EXPECT_EQ(controller->ComputeDifficultyLevel({3, 1, 9, 0}, settings).level, 5);
    EXPECT_EQ(controller->ComputeDifficultyLevel({6, 4, 9, 0}, settings).level, 6);  // list too short
}

TEST_F(Opponents, TuningStaysAtItsCapsAboveLevelEleven) {
    settings.OpponentSpeedMin = 0.9f;
    settings.OpponentSpeedMax = 1.1f;
    settings.InitialOpponentSpread = 8;
    // Level 11 is ten steps above the first, and the speeds, reaction range and spread arrive
    // exactly at their caps there: 0.9 + 10 * 0.02 = 1.1 and 8 + 10 * 2 = 28. Level 25 must give
    // the same values.
    for (int level : {11, 25}) {
        controller->ApplyDifficulty(level, settings);
        EXPECT_FLOAT_EQ(controller->OpponentSpeedMin(), 1.1f);
        EXPECT_FLOAT_EQ(controller->OpponentSpeedMax(), 1.15f);
        EXPECT_EQ(controller->TrackElementReactionRange(), 40);
        EXPECT_FLOAT_EQ(controller->RusherCatchSpeedMax(), 0.04f);
        EXPECT_FLOAT_EQ(controller->DefensiveCatchSpeedMax(), 0.02f);
        EXPECT_FLOAT_EQ(controller->DisruptorCatchSpeedMax(), 0.01f);
        EXPECT_EQ(controller->OpponentNodeOffset(), 28);
    }
}

// Below the caps every level above the first adds its step: speeds, reaction range, catch-up speeds
// and the head start the opponents spread over.
TEST_F(Opponents, TuningGrowsByItsStepPerLevelBelowTheCaps) {
    settings.OpponentSpeedMin = 0.9f;
    settings.OpponentSpeedMax = 1.1f;
    settings.InitialOpponentSpread = 8;
    // Level 1 shows the starting values, and level 3 is two steps up: 0.9 + 2 * 0.02 = 0.94 for
    // the lower speed and 20 + 2 * 2 = 24 for the reaction range. The disruptor's 0.01 is already
    // the value it keeps at level 11.
    const struct {
        int level;
        float speedMin, speedMax;
        int reaction;
        float rusher, defensive, disruptor;
        int spread;
    } cases[] = {{1, 0.9f, 1.1f, 20, 0.005f, 0.005f, 0.005f, 8},
                 {3, 0.94f, 1.11f, 24, 0.015f, 0.015f, 0.01f, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        controller->ApplyDifficulty(c.level, settings);
        EXPECT_FLOAT_EQ(controller->OpponentSpeedMin(), c.speedMin);
        EXPECT_FLOAT_EQ(controller->OpponentSpeedMax(), c.speedMax);
        EXPECT_EQ(controller->TrackElementReactionRange(), c.reaction);
        EXPECT_FLOAT_EQ(controller->RusherCatchSpeedMax(), c.rusher);
        EXPECT_FLOAT_EQ(controller->DefensiveCatchSpeedMax(), c.defensive);
        EXPECT_FLOAT_EQ(controller->DisruptorCatchSpeedMax(), c.disruptor);
        EXPECT_EQ(controller->OpponentNodeOffset(), c.spread);
    }
}

TEST(OpponentSpawning, CountsFromSwitchesAmountsAndTrackLevel) {
    struct Case {
        bool on;
        int amount;
        bool enabled;
        int track, expected;
    };
    // With the switch off the amount is used as it is, even at track 10. With it on, a type that
    // isn't enabled gives 0, a later track adds to the amount (2 becomes 3 at track 9), and the
    // result stops at 10.
    for (Case c : {Case{false, 2, true, 10, 2}, Case{true, 12, true, 1, 10}, Case{true, 3, false, 50, 0},
                   Case{true, 2, true, 9, 3}, Case{false, 0, true, 4, 0}, Case{true, 9, true, 20, 10}})
        EXPECT_EQ(OpponentController::SpawnCount(c.on, c.amount, c.enabled, c.track), c.expected)
            << c.amount << " at track " << c.track;
}

TEST(OpponentTemplates, FewerThanTenIsALoadError) {
    auto json = engine::DataReader::Open("Opponents.json").Json();
    // Starts from the shipped data and takes one template away, so the count is the only thing
    // wrong with it.
    json["templates"].erase(json["templates"].begin());
    OpponentController controller;
    try {
        controller.LoadTemplates(engine::DataReader::FromJson("data/Opponents.json", json));
        // Reached only when loading did not throw.
        FAIL();
    } catch (const engine::DataError& e) {
        // The text is checked as well, so a DataError about something else doesn't pass.
        EXPECT_NE(std::string(e.what()).find("at least 10 opponent templates"), std::string::npos)
            << e.what();
    }
}

TEST_F(Opponents, RaceSceneSpawnsTheDefaultFieldWithNicknames) {
    BootToStart();
    // This is the controller of the booted scene, not the fixture's own, which spawns nothing
    // here.
    OpponentController* scene = OpponentController::Instance();
    const GameSettings& s = game()->GameSettings();
    // The field is the sum of the three types' amounts, taken from the running game's settings
    // rather than the fixture's copy.
    const size_t expected = static_cast<size_t>(s.OpponentTypeRusherAmount + s.OpponentTypeDefensiveAmount +
                                                s.OpponentTypeDisruptorAmount);
    ASSERT_EQ(scene->Opponents().size(), expected);
    for (Opponent* o : scene->Opponents()) {
        EXPECT_FALSE(o->Name().empty());
        EXPECT_LE(o->Name().size(), 12u);
    }
    // The player starts behind the whole field, so the place is one more than the number of
    // opponents.
    EXPECT_EQ(ScoreController::Instance()->CurrentRacePosition(), static_cast<int>(expected) + 1);
}

TEST_F(Opponents, NoTwoRacersOfARaceShareAName) {
    // A late track brings the biggest field: thirty names drawn from the same lists.
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ResetAll();
        // Builds the world again after the reset, through the base class alone, as this test has
        // no use for the fixture's controller.
        RaceSceneTest::SetUp();
        // Seed and track level must be set before the boot, which spawns and names the opponents.
        engine::Random::InitState(seed);
        engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, 50);
        BootToStart();
        // The set starts with the player's name, so an opponent carrying it fails like any other
        // duplicate.
        std::set<std::string> names{std::string(NickNameGenerator::PlayerName)};
        const auto& field = OpponentController::Instance()->Opponents();
        // A small field could avoid duplicates by luck.
        ASSERT_GE(field.size(), 20u);
        for (const Opponent* o : field)
            EXPECT_TRUE(names.insert(o->Name()).second) << o->Name() << " twice";
    }
}

}  // namespace
