/*
 * Checks that rewards tied to videos are paid once and only against an open offer, and that the
 * offers themselves appear when they should. The fixture provides a manager with known reward
 * tables, and each test adds just the panels, boosters or services it needs. Payouts are mostly
 * raised as events through EventManager, without playing a video, and the effect is read from the
 * coin balance, the labels, the multipliers and the log. Static state such as the clock, the ad
 * simulation and the ad count outlives a test, so the tests that change it restore it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Text.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/CustomersBusBooster.h"
#include "park/sim/Drone.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/LevelUp.h"
#include "park/sim/PassiveIncome.h"
#include "park/sim/ProfitBooster.h"
#include "park/sim/RoundBoosterManager.h"
#include "park/sim/RoundBoosterTimer.h"
#include "park/sim/SpeedBooster.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "services/ads/AdSimulation.h"
#include "services/analytics/AnalyticsLog.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// A park with one location (multiplier 2) and no scene: the offers and their
// payouts, raised on the bus the way the advertising service raises them.
class ParkOffers : public TestWorld {
  protected:
    // Holds whatever the manager saves during the test, so runs do not see each other's progress.
    engine::storage_test::TempFolder folder;
    GameManager* manager = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        // The batch lasts to the end of SetUp, so the manager becomes active with its tables
        // already filled.
        engine::ActivationBatch batch;
        engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Row n is for level n and pays 100 + n, so level 0 pays 100 and level 120 pays 220,
        // before the location multiplier.
        for (int32_t level = 0; level <= 120; ++level)
            manager->globalSettings.levels.push_back({level, 100u + static_cast<uint64_t>(level), 1000});
        manager->globalSettings.locations = {{0, 0}, {1, 8}, {2, 16}};
        LocationSettings location;
        location.multiplier = 2;
        location.speedLevels = {{1, 10, 4.0f}};
        location.ticketLevels = {{1, 10, 5}};
        location.slidesLevels = {{1, 1000, 0, {2, 0, 0}},
                                 {2, 2000, 0, {2, 2, 0}},
                                 {3, 3000, 0, {2, 2, 2}},
                                 {4, 4000, 0, {2, 2, 2}},
                                 {5, 5000, 0, {2, 2, 2}}};
        // Three copies that differ in the multiplier alone: 2, 8 and 60. A wrong location
        // therefore shows up as a wrong factor.
        manager->locationSettings = {location, location, location};
        manager->locationSettings[1].multiplier = 8;
        manager->locationSettings[2].multiplier = 60;
    }
    void TearDown() override {
        engine::DataFolder::SetPersistentDataPath({});
        TestWorld::TearDown();
    }

    uint64_t Coins() const { return manager->softCurrency(); }

    template <class T>
    static T* Make(const char* name) {
        // Outside a batch, the tests set labels and other fields between this call and the first
        // RunFrames, which is when the component starts.
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    static engine::Text* Label(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
};

TEST_F(ParkOffers, EachMultipliedPayoutIsPaidOnceAndOnlyWhileItsOfferIsOpen) {
    engine::LogCapture log;
    // Must be set before the panel starts, since the panel decides at start whether to show. 450 ×
    // 2 gives 900, and three times that is 2700, shown as 2.70 K.
    manager->passiveIncome = 450;
    auto* income = Make<PassiveIncome>("PassiveIncome");
    income->passiveIncomeTxt = Label("Amount");
    income->x3PassiveIncomeTxt = Label("Tripled");
    RunFrames(1);  // shown at start: there were offline earnings
    ASSERT_TRUE(income->IsOpen());
    EXPECT_EQ(income->passiveIncomeTxt->text, "900");
    EXPECT_EQ(income->x3PassiveIncomeTxt->text, "2.70 K");

    auto* level = Make<LevelUp>("LevelUp");
    RunFrames(1);
    EventManager::TriggerEvent(EventKind::LEVEL_UP_REWARD_TRIPLED);  // before its panel opened
    EXPECT_EQ(Coins(), 0u);

    struct Case {
        const char* what;
        EventKind payout;
        std::function<void()> open;
        uint64_t paid;
    };
    // The earnings panel is open already, so its case has nothing to do in `open`. The level-up
    // case pays the level 0 row: 100 × 2 × 3 = 600.
    const std::vector<Case> cases{
        {"offline earnings x3", EventKind::PASSIVE_INCOME_TRIPLED, [] {}, 2700},
        {"level-up x3", EventKind::LEVEL_UP_REWARD_TRIPLED,
         [] { EventManager::TriggerEvent(EventKind::OPEN_LEVEL_UP); }, 3 * 100 * 2},
    };
    for (const Case& c : cases) {
        c.open();
        // Taken anew in each case, because the second one starts with the 2700 coins of the first.
        const uint64_t before = Coins();
        EventManager::TriggerEvent(c.payout);
        EXPECT_EQ(Coins() - before, c.paid) << c.what;
        EventManager::TriggerEvent(c.payout);  // a repeated payout after the panel closed
        EXPECT_EQ(Coins() - before, c.paid) << c.what;
    }
    EXPECT_FALSE(income->IsOpen());
    EXPECT_FALSE(level->IsOpen());
    EXPECT_EQ(manager->passiveIncome, 0);
    income->Collect();  // the closed offer pays nothing more either
    EXPECT_EQ(Coins(), 2700u + 600u);
    // The earnings panel drops just its repeated payout. LevelUp drops two: the one sent before
    // its panel opened and the repeated one.
    EXPECT_EQ(log.Count("PassiveIncome: a tripled payout with no offer open; dropped"), 1);
    EXPECT_EQ(log.Count("LevelUp: a tripled payout with no offer open; dropped"), 2);
}

// A collected level reward is the level's milestone: both services get "LV" and the level, and the
// second one also gets the level's own name where it has one.
TEST_F(ParkOffers, ACollectedLevelRewardSendsTheMilestoneWithItsMappedName) {
    // Restores the clock and the ad count from a destructor, so it also happens when the test is
    // left early by an exception.
    struct ResetClock {
        ~ResetClock() {
            engine::DateTime::ResetClock();
            AdvertisementManager::totalAdsCount = 0;
        }
    } resetClock;
    const int64_t start = engine::DateTime(2026, 5, 1, 9, 0, 0).Ticks();
    // The clock stands still at 11 minutes after `start`, which is also set as the install time
    // below, so the install age is the same on each run.
    engine::DateTime::SetClock([start] { return start + 11 * engine::TimeSpan::kTicksPerMinute; });
    auto* ads = Make<AdvertisementManager>("AdvertisementManager");
    ads->ReadSettings(engine::DataReader::Open("Ads.json"));
    Make<AnalyticsManager>("AnalyticsManager")->ReadSettings(engine::DataReader::Open("Analytics.json"));
    auto* level = Make<LevelUp>("LevelUp");
    RunFrames(1);
    AdvertisementManager::totalAdsCount = 4;
    ads->installDateTime = engine::DateTime(start, engine::DateTimeKind::Utc);
    // The level is written to the stored preferences and then read back by LoadProgress, the way a
    // saved game would bring it in.
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 20);
    manager->LoadProgress();
    EventManager::TriggerEvent(EventKind::OPEN_LEVEL_UP);
    level->Collect();
    RunSeconds(2.1);
    std::vector<std::string> sent;
    // Recorded lines are JSON objects. Those of the sink "delta" are left out, and the rest are
    // reduced to the sink and the event name.
    for (const std::string& line : analytics::AnalyticsLog::Recorded())
        if (const auto json = nlohmann::json::parse(line); json["sink"] != "delta")
            sent.push_back(json["sink"].get<std::string>() + " " + json["event"].get<std::string>());
    // The order in which the services are told is not part of the check, so the lines are sorted.
    // A3NUbo_USER_20 comes before LV20 because A sorts before L.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"primary LV20", "secondary A3NUbo_USER_20", "secondary LV20"}));
}

TEST_F(ParkOffers, LevelRewardsStopAtRow120AndThePlainCollectPaysTheShownAmount) {
    auto* level = Make<LevelUp>("LevelUp");
    level->lvlTxt = Label("Level");
    RunFrames(1);
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 130);
    manager->LoadProgress();
    // With just two rows left, the row for level 120 is at index 1, so the reward cannot be found
    // by using the level as an index. Level 130 is held to that row, giving 500 × 2 = 1000, while
    // the label still says 130.
    manager->globalSettings.levels = {{119, 400, 1}, {120, 500, 1}};
    EventManager::TriggerEvent(EventKind::OPEN_LEVEL_UP);
    EXPECT_EQ(level->lvlTxt->text, "Level 130");
    EXPECT_EQ(level->reward, 500u * 2);
    level->Collect();
    EXPECT_EQ(Coins(), 1000u);
}

TEST_F(ParkOffers, TheDroneOffersATenthAndPaysTheTenfoldOnceAfterItsVideo) {
    engine::LogCapture log;
    // The manager hands out a read-only record; the cast changes the live one.
    const_cast<LocationData&>(manager->CurrentLocation()).slidesLevel = 5;
    auto* drone = Make<Drone>("Drone");
    drone->rewardOriginalTxt = Label("Original");
    drone->reward10xTxt = Label("Tenfold");
    drone->droneX10Reward = true;
    RunFrames(1);
    // The row of level 4 (index 5 − 1): 5000 × 0.85 × 2.
    EXPECT_EQ(drone->CalculateReward(), 8500u);
    EventManager::TriggerEvent(EventKind::DRONE_AD_WATCHED);  // nothing was offered
    EXPECT_EQ(Coins(), 0u);
    // Sending the drone does not make the offer by itself: the click opens the panel and fills
    // both labels, 8500 as the tenfold and a tenth of it, 850, as the plain reward.
    drone->SendDrone();
    drone->DroneClicked();
    EXPECT_EQ(drone->rewardOriginalTxt->text, "850");
    EXPECT_EQ(drone->reward10xTxt->text, "8.50 K");
    EventManager::TriggerEvent(EventKind::DRONE_AD_WATCHED);
    // The first event closed the offer, so this one is dropped. With the event sent before the
    // drone flew, that makes the two log lines counted below.
    EventManager::TriggerEvent(EventKind::DRONE_AD_WATCHED);
    EXPECT_EQ(Coins(), 8500u);
    drone->Close10xPanel();  // already closed by the payout
    EXPECT_EQ(Coins(), 8500u);
    EXPECT_EQ(log.Count("Drone: a drone video paid with no offer open; dropped"), 2);
}

// The drone pays the price of the row below the slides level, times 1.2 below level 4, 0.85 from 4 to
// 7 and 0.45 from 8, times the location multiplier (2 here); past the table its last row.
TEST_F(ParkOffers, TheDronesRewardFollowsTheSlidesLevel) {
    auto* drone = Make<Drone>("Drone");
    RunFrames(1);
    // Level 3 gives 3000 × 1.2 × 2 = 7200 and level 4 gives 4000 × 0.85 × 2 = 6800, so the reward
    // falls as the factor changes. Levels 7 and 12 lie past the five rows and use the last price,
    // 5000: 5000 × 0.85 × 2 = 8500 and 5000 × 0.45 × 2 = 4500.
    const struct {
        int32_t slidesLevel;
        uint64_t reward;
    } cases[] = {{1, 2400}, {3, 7200}, {4, 6800}, {7, 8500}, {8, 4500}, {12, 4500}};
    for (const auto& c : cases) {
        const_cast<LocationData&>(manager->CurrentLocation()).slidesLevel = c.slidesLevel;
        EXPECT_EQ(drone->CalculateReward(), c.reward) << "slides level " << c.slidesLevel;
    }
}

TEST_F(ParkOffers, ASecondTenMinuteDoublingExtendsTheTimerWithoutStackingTheMultiplier) {
    engine::LogCapture log;
    // The simulation setting holds for the whole process; the destructor clears it even when a
    // failed ASSERT leaves the test early.
    struct ClearAds {
        ~ClearAds() { ads::AdSimulationOverride::ClearForProcess(); }
    } clearAds;
    ads::AdSimulationOverride::SetForProcess(ads::AdSimulationOverride::Parse("fill=1"));
    auto* ads = Make<AdvertisementManager>("AdvertisementManager");
    ads->ReadSettings(engine::DataReader::Open("Ads.json"));
    auto* boost = Make<BoostButtons>("BoostButtons");
    RunSeconds(10.0);  // a video has loaded
    // Checked before the presses, so a failure to load a video is not mistaken for a fault in the
    // booster.
    ASSERT_TRUE(ads->IsVideoAvailable());
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_10MINS);  // unasked: dropped
    EXPECT_EQ(BoostButtons::cashMultiplier, 1);
    // Two presses before the first video paid: two payouts.
    boost->DoubleProfit10Mins();
    // Presses are counted, not merged: each one entitles the player to one payout.
    boost->DoubleProfit10Mins();
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_10MINS);
    RunSeconds(100.0);
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_10MINS);
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_10MINS);  // nothing left to pay
    EXPECT_EQ(BoostButtons::cashMultiplier, 2);
    // The first payout sets 600 seconds, 100 of them pass, and the second adds 600: 600 - 100 +
    // 600 = 1100. The multiplier stays at 2.
    EXPECT_NEAR(boost->double10minTimer, 1100.0f, 0.1f);
    // One drop comes from the event before any press, the other from the third event after two
    // presses.
    EXPECT_EQ(log.Count("BoostButtons: a ten-minute doubling nobody asked for; dropped"), 2);

    // A profit round booster on top gives 4, and its end leaves the doubling.
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_30SECS);
    EXPECT_EQ(BoostButtons::cashMultiplier, 4);
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_30SECS_ENDED);
    EXPECT_EQ(BoostButtons::cashMultiplier, 2);
    // The time runs on while the game is sped up or stopped.
    engine::Time::SetTimeScale(0.0f);
    // With 1100 seconds left, this leaves about one, so the boost must still be on; the next 1.5
    // seconds end it.
    RunSeconds(1099.0);
    EXPECT_TRUE(boost->boosted10Min);
    RunSeconds(1.5);
    EXPECT_FALSE(boost->boosted10Min);
    EXPECT_EQ(BoostButtons::cashMultiplier, 1);
}

TEST_F(ParkOffers, ARoundBoosterStartsOnlyFromItsOpenOfferAndOnlyOnce) {
    engine::LogCapture log;
    RoundBoosterManager* offers = nullptr;
    General::RoundBooster::SpeedBooster* speed = nullptr;
    ProfitBooster* profit = nullptr;
    {
        // The manager, its timer and the boosters refer to one another, so the batch keeps them
        // inactive until these links are set.
        engine::ActivationBatch batch;
        engine::GameObject* object = engine::GameObject::Create("RoundBoosters");
        offers = object->AddComponent<RoundBoosterManager>();
        offers->roundBoosterTimer = object->AddComponent<RoundBoosterTimer>();
        speed = object->AddComponent<General::RoundBooster::SpeedBooster>();
        profit = object->AddComponent<ProfitBooster>();
        // The order matters: the first offer shown is the speed booster and the next one the
        // profit booster.
        offers->boosters = {speed, profit, object->AddComponent<CustomersBusBooster>()};
    }
    RunFrames(1);
    offers->OnVideoWatched();  // no offer shown
    EXPECT_FALSE(speed->IsActivated());

    offers->ShowBooster();
    EXPECT_EQ(offers->state, RoundBoosterManager::State::VideoWaiting);
    offers->OnVideoWatched();
    // The second call finds the offer already used and is dropped, so the remaining time below is
    // 30 seconds and not 60.
    offers->OnVideoWatched();
    EXPECT_TRUE(speed->IsActivated());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(speed->RemainingSeconds(), 30.0f);
    EXPECT_EQ(log.Count("RoundBoosterManager: a booster video paid with no offer open; dropped"), 2);

    // The countdown is unscaled: the speed-up does not shorten it.
    RunSeconds(30.5);
    EXPECT_FALSE(speed->IsActivated());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // The next offer is the profit booster; a second one adds its time.
    offers->ShowBooster();
    offers->OnVideoWatched();
    EXPECT_EQ(BoostButtons::cashMultiplier, 1);  // no BoostButtons here to double it
    EXPECT_TRUE(profit->IsActivated());
    // Starting an effect that is still running adds 30 seconds to the 30 it has.
    profit->StartEffect();
    EXPECT_FLOAT_EQ(profit->RemainingSeconds(), 60.0f);
    // So does a second speed booster.
    speed->StartEffect();
    // The earlier speed boost had run out, so the first start gives 30 seconds and this one brings
    // the total to 60.
    speed->StartEffect();
    EXPECT_FLOAT_EQ(speed->RemainingSeconds(), 60.0f);
}

// The round-booster offers come every 40 s of real time from player level 4, however fast the park runs;
// below it the due offer is skipped and the timer stays stopped. The drone flies every period of game
// time from player level 2. Both only while a video is ready.
TEST_F(ParkOffers, OffersAndTheDroneComeOnTheirTimersFromTheirPlayerLevels) {
    struct ClearAds {
        ~ClearAds() { ads::AdSimulationOverride::ClearForProcess(); }
    } clearAds;
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE("player level " + std::to_string(level));
        // The framework calls SetUp once for the whole test, so each level clears the world and
        // builds it again; otherwise managers and timers of the previous level would still be
        // there.
        ResetAll();
        SetUp();
        ads::AdSimulationOverride::SetForProcess(ads::AdSimulationOverride::Parse("fill=1"));
        engine::PlayerPrefs::SetInt(GameManager::kLevelKey, level);
        manager->LoadProgress();
        Make<AdvertisementManager>("AdvertisementManager")
            ->ReadSettings(engine::DataReader::Open("Ads.json"));
        RoundBoosterManager* offers = nullptr;
        Drone* drone = nullptr;
        {
            engine::ActivationBatch batch;
            engine::GameObject* object = engine::GameObject::Create("RoundBoosters");
            offers = object->AddComponent<RoundBoosterManager>();
            offers->roundBoosterTimer = object->AddComponent<RoundBoosterTimer>();
            // The timer announces a due offer through this pointer, so it has to be set before the
            // timer starts.
            offers->roundBoosterTimer->manager = offers;
            offers->boosters = {object->AddComponent<ProfitBooster>()};
            drone = Make<Drone>("Drone");
            drone->period = 20.0f;
        }
        engine::Time::SetTimeScale(
            2.0f);  // a speed-up changes neither the offers' clock nor the drone's rule
        // RunSeconds counts real time, which at a scale of 2 is 19 seconds for the game: one short
        // of the drone's period of 20.
        RunSeconds(9.5);
        EXPECT_FALSE(drone->IsFlying());
        RunSeconds(1.0);  // 21 s of game time
        EXPECT_EQ(drone->IsFlying(), level >= 2);
        // Brings the real time to 39 seconds, just before the offer is due at 40; the next two
        // seconds pass that point.
        RunSeconds(39.0 - 10.5);
        EXPECT_EQ(offers->state, RoundBoosterManager::State::Disabled);
        RunSeconds(2.0);
        EXPECT_EQ(offers->state, level >= 4 ? RoundBoosterManager::State::VideoWaiting
                                            : RoundBoosterManager::State::Disabled);
        if (level < 4) {
            // Runs to 141 seconds, beyond 80 and 120, when further offers would have come if the
            // timer had gone on after the skipped one.
            RunSeconds(100.0);
            EXPECT_EQ(offers->state, RoundBoosterManager::State::Disabled);
        }
    }
}

TEST_F(ParkOffers, LocationsOpenedOutOfOrderKeepEachRecordAtItsNumber) {
    // Location 1 is not open yet. The list still grows to three, with a record for it in between,
    // so that a position in the list equals the location number.
    manager->AddLocationProgress(2);
    // Held by reference, so the later size check sees what the second AddLocationProgress did.
    const auto& list = manager->progress().locationProgressList;
    ASSERT_EQ(list.size(), 3u);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(list[n].locationNumber, n);
    manager->AddLocationProgress(1);  // already open: nothing changes
    EXPECT_EQ(list.size(), 3u);
    manager->SwitchLocation(2);
    // The second argument is the location to pay. The checks below show that the 7 coins went to
    // location 2 and that location 1 still has none.
    manager->AddSoftCurrency(uint64_t{7}, 2);
    EXPECT_EQ(manager->SoftCurrencyOf(2), 7u);
    EXPECT_EQ(manager->SoftCurrencyOf(1), 0u);
    EXPECT_EQ(manager->GetCurrentLocationSettings().multiplier, 60);
}

TEST_F(ParkOffers, ARewardWhoseParkIsGoneIsDropped) {
    engine::LogCapture log;
    manager->passiveIncome = 10;
    auto* income = Make<PassiveIncome>("PassiveIncome");
    RunFrames(1);
    ASSERT_TRUE(income->IsOpen());
    // The panel is on its own object and outlives the manager. A frame runs before the payout so
    // that the destruction has taken effect.
    engine::Destroy(manager->gameObject());
    RunFrames(1);
    EventManager::TriggerEvent(EventKind::PASSIVE_INCOME_TRIPLED);
    EXPECT_TRUE(log.Contains("PassiveIncome: the park is gone; the offline earnings are dropped"));
    // The panel closes even though nothing could be paid, so it does not stay open waiting for a
    // manager that no longer exists.
    EXPECT_FALSE(income->IsOpen());
}

}  // namespace
