/*
 * Checks the registry of racers from two sides: the places it gives during a race, and the skins
 * and iron tube it hands out against the saved game. Some tests boot the whole scene and use the
 * live registry, while others build a bare controller and feed it skins or racers directly. Saved
 * preferences and the engine's clock are shared state, so tests that depend on them set them
 * before asking the registry.
 */
#include <algorithm>
#include <set>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SaveController.h"
#include "race/actors/Character.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class Characters : public RaceSceneTest {
  protected:
    CharacterController* registry() { return CharacterController::Instance(); }
    void TearDown() override {
        // The clock is global to the process; left set, it would give later tests a frozen date.
        engine::DateTime::ResetClock();
        RaceSceneTest::TearDown();
    }
    static void SetNow(int year, int month, int day, int hour, int minute) {
        // Cases are written in local time, but the clock supplies UTC ticks, hence the conversion.
        // The ticks are captured by value, so time stands still until the next call.
        const int64_t ticks = engine::DateTime(year, month, day, hour, minute, 0, engine::DateTimeKind::Local)
                                  .ToUniversalTime()
                                  .Ticks();
        engine::DateTime::SetClock([ticks] { return ticks; });
    }
};

TEST_F(Characters, TiesKeepRegistrationOrderSoThePlayerRanksFirst) {
    auto* controller = engine::GameObject::Create("registry")->AddComponent<CharacterController>();
    controller->LoadSkins(engine::DataReader::Open("Skins.json"));
    auto racer = [](const char* name, bool isPlayer) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<Character>()->isPlayer = isPlayer;
        return object->AddComponent<Movement>();
    };
    Movement* opponent = racer("opponent", false);
    Movement* player = racer("player", true);
    Movement* other = racer("other", false);
    // The order of these three calls is what is being tested: with all distances equal, opponent,
    // player and other get places 1, 2 and 3.
    controller->AddCharacter(opponent->gameObject(), opponent, true, 0);
    controller->AddCharacter(player->gameObject(), player, false, 0);
    controller->AddCharacter(other->gameObject(), other, true, 0);
    // Nobody has moved: all tie, and registration order decides.
    EXPECT_EQ(controller->GetPlayerRacePosition(), 2);
    EXPECT_EQ(controller->GetOpponentRacePosition(opponent), 1);
    EXPECT_EQ(controller->GetOpponentRacePosition(other), 3);
    Movement* stranger = racer("stranger", false);
    // A racer that was never registered gets place 1, not an error value.
    EXPECT_EQ(controller->GetOpponentRacePosition(stranger), 1);
    EXPECT_EQ(controller->AddCharacter(other->gameObject(), other, true, 0), -1);  // already registered
    EXPECT_EQ(controller->GetAllCharacterMovements().size(), 3u);
}

// The places asked for every frame are counted, not sorted: they must match the full rankings
// through a whole race of overtakes (the player's by distance, the opponents' by node).
TEST_F(Characters, PlacesFollowTheRankingThroughARace) {
    BootToStart();
    game()->SetGameState(GameState::Race);
    game()->SetGameRaceState(GameRaceState::Race);
    // A racer that does not steer has to be fast to overtake.
    PhysicsController::Instance()->SetPlayerSpeed(1.5f);
    const Movement* player = PlayerController::Instance()->Movement();
    std::set<int> placesSeen;
    for (int frame = 0; frame < 4000 && game()->gameState == GameState::Race; ++frame) {
        RunFrames(1);
        // The saved order is a snapshot, so it is taken anew after each frame; otherwise the live
        // place would be compared with an old ranking.
        registry()->SaveCharacterOrder();
        const auto& ranked = registry()->MovementsInSavedOrder();
        const auto at = std::find(ranked.begin(), ranked.end(), player);
        ASSERT_NE(at, ranked.end());
        ASSERT_EQ(registry()->GetPlayerRacePosition(), static_cast<int>(at - ranked.begin()) + 1) << frame;
        placesSeen.insert(registry()->GetPlayerRacePosition());
        // This is a copy, so sorting it leaves the registry's own order alone. The sort must be
        // stable because racers often share a node: with nodes 7, 9, 7 the second racer takes
        // place 1, the first place 2 and the third place 3.
        std::vector<Movement*> byNode = registry()->GetAllCharacterMovements();
        std::stable_sort(byNode.begin(), byNode.end(), [](const Movement* a, const Movement* b) {
            return a->CurrentNodeIndex() > b->CurrentNodeIndex();
        });
        // The node ranking is asked for every racer, the player included.
        for (size_t place = 0; place < byNode.size(); ++place)
            ASSERT_EQ(registry()->GetOpponentRacePosition(byNode[place]), static_cast<int>(place) + 1)
                << frame;
    }
    // With only one or two places seen, the comparisons above would have proved little.
    EXPECT_GT(placesSeen.size(), 2u) << "the race had overtakes to follow";
}

TEST_F(Characters, ThePlayerStartsBehindEveryOpponent) {
    BootToStart();
    // Last place equals the number of racers, as the player is counted among them.
    EXPECT_EQ(registry()->GetPlayerRacePosition(),
              static_cast<int>(registry()->GetAllCharacterMovements().size()));
}

TEST_F(Characters, RandomSkinsAreWeightedTowardsTheStartAndRunOut) {
    BootToStart();
    const int count = static_cast<int>(registry()->PlayerSkins().size());
    std::vector<int> hits(count, 0);
    for (int i = 0; i < 400; ++i) {
        // Wiping the save makes each draw start from the same full set of candidates; otherwise
        // owned skins would drop out and the counts would not show the weighting.
        engine::PlayerPrefs::DeleteAll();
        const int skin = registry()->UnlockRandomSkin(false);
        ASSERT_GE(skin, 0);
        EXPECT_FALSE(registry()->PlayerSkins()[skin].AlwaysUnlocked ||
                     registry()->PlayerSkins()[skin].IsDailySkin);
        ++hits[skin];
    }
    // Compares only an early skin with the last one, so it checks the direction of the weighting,
    // not its exact size.
    EXPECT_GT(hits[1], hits[count - 1]);
    // Once every candidate is owned there is nothing left to draw and nothing is saved.
    while (registry()->UnlockRandomSkin(true) >= 0) {
    }
    EXPECT_TRUE(registry()->AllUnlockableSkinsUnlocked());
    // A draw that finds nothing must also leave the chosen skin as it was.
    const int before = SaveController::GetDefaultSkinIndex();
    EXPECT_EQ(registry()->UnlockRandomSkin(true), -1);
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), before);
}

TEST_F(Characters, IronTubeComesBackOnTheNextCalendarDay) {
    BootToStart();
    struct Case {
        int usedMonth, usedDay, usedHour, usedMinute, nowMonth, nowDay, nowHour, nowMinute;
        bool available;
    };
    // What counts is the calendar date, not the time passed: one minute across midnight is enough,
    // while thirteen hours within one day are not. The third case would fail if only the day of
    // the month were compared.
    const Case cases[] = {
        {3, 5, 23, 59, 3, 6, 0, 0, true},   // just after midnight
        {3, 5, 9, 0, 3, 5, 22, 0, false},   // the same day
        {3, 5, 12, 0, 4, 5, 12, 0, true},   // the same day of the next month is another day
        {3, 5, 12, 0, 3, 4, 12, 0, false},  // a clock set back
    };
    for (const Case& c : cases) {
        // The clock is set before the use is recorded, because that moment is what gets saved; it
        // is then moved to the time of asking.
        SetNow(2026, c.usedMonth, c.usedDay, c.usedHour, c.usedMinute);
        SaveController::SetIronTubeAsUsed();
        SetNow(2026, c.nowMonth, c.nowDay, c.nowHour, c.nowMinute);
        EXPECT_EQ(registry()->IsIronTubeAvailable(), c.available) << c.usedMonth << "/" << c.usedDay;
    }
    // With no recorded use, as in a new save, the tube is available.
    engine::PlayerPrefs::DeleteKey(SaveController::LastIronTubeUseTimeKey);
    EXPECT_TRUE(registry()->IsIronTubeAvailable());
}

TEST_F(Characters, OpponentSkinDrawEndsEvenWithOneSkin) {
    CharacterController lone;
    lone.playerSkins.resize(1);
    // The argument is the skin to avoid. With a single skin there is no other to pick, so the draw
    // has to give up and return it instead of trying forever.
    EXPECT_EQ(lone.GetRandomCharacterSkinIndex(0), 0);
    lone.playerSkins.resize(3);
    // A draw that ignored the excluded skin would pass all 30 rounds only about five times in a
    // million.
    for (int i = 0; i < 30; ++i)
        EXPECT_NE(lone.GetRandomCharacterSkinIndex(1), 1);
}

TEST_F(Characters, DailySkinIsUnlockedOnceAndASecondDailyMarkIsDropped) {
    BootToStart();
    const int daily = registry()->UnlockDailySkin(false);
    ASSERT_GE(daily, 0);
    EXPECT_TRUE(SaveController::IsDailySkinUsed());
    EXPECT_TRUE(SaveController::IsSkinUnlocked(daily));

    auto json = engine::DataReader::Open("Skins.json").Json();
    // Together with the daily skin already in the data this makes three marks, so one is kept and
    // two are dropped, each with its own log line. Which one survives is not checked.
    json["skins"][1]["isDailySkin"] = true;
    json["skins"][2]["isDailySkin"] = true;
    // Capturing has to begin before LoadSkins, which writes the messages.
    engine::LogCapture log;
    CharacterController fresh;
    fresh.LoadSkins(engine::DataReader::FromJson("data/Skins.json", json));
    int marked = 0;
    for (const auto& skin : fresh.playerSkins)
        marked += skin.IsDailySkin ? 1 : 0;
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(log.Count("Only one skin can be marked as daily skin! Discarding one daily skin."), 2);
}

TEST_F(Characters, ASkinWithHeadgearNoRiderWearsStopsLoadingNamingTheKey) {
    auto json = engine::DataReader::Open("Skins.json").Json();
    // Only this value is changed in otherwise valid data, so the error can come from nothing else.
    json["skins"][3]["headgear"] = "top_hat";
    CharacterController fresh;
    try {
        fresh.LoadSkins(engine::DataReader::FromJson("data/Skins.json", json));
        FAIL() << "a skin with unknown headgear loaded";
    } catch (const engine::DataError& e) {
        // The message must name the key, so that whoever edits the data can find the bad entry.
        EXPECT_NE(std::string(e.what()).find("headgear"), std::string::npos) << e.what();
    }
}

}  // namespace
