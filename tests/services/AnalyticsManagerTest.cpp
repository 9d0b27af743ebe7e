/*
 * Checks which events reach the primary and secondary services, how long they wait on the way, and
 * what parameters the delta events carry. The fixture puts both managers on a clock the test sets
 * by hand, and reads results from AnalyticsLog, where each record is a line of JSON. Sends through
 * the manager are delayed, so those tests let game time pass, or shut the game down, before they
 * look. The SendDeltaEvent calls are static and are read back straight after the call, with visits
 * to the shop held until they are sent on request.
 */
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "services/AdvertisementManager.h"
#include "services/SendDeltaEvent.h"
#include "services/analytics/AnalyticsLog.h"
#include "tests/TestWorld.h"

namespace {

using analytics::AnalyticsLog;

// The manager with its settings, an advertising manager that has counted
// `ads` full-screen ads since a first start `minutes` ago, and what reached
// the two services as "sink event" pairs.
class Analytics : public TestWorld {
  protected:
    const int64_t kStart = engine::DateTime(2026, 5, 1, 9, 0, 0).Ticks();
    // The clock installed in SetUp reads this field, so time here moves when a test assigns it,
    // not when frames run.
    int64_t nowTicks = kStart;
    AnalyticsManager* analytics = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        // The clock captures the fixture itself, so TearDown has to reset it before the fixture is
        // destroyed.
        engine::DateTime::SetClock([this] { return nowTicks; });
        AdvertisementManager::totalAdsCount = 0;
        // The batch stays open to the end of SetUp, so both managers have read their settings
        // before it closes.
        engine::ActivationBatch batch;
        auto* ads = engine::GameObject::Create("AdvertisementManager")->AddComponent<AdvertisementManager>();
        ads->ReadSettings(engine::DataReader::Open("Ads.json"));
        analytics = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        analytics->ReadSettings(engine::DataReader::Open("Analytics.json"));
    }
    void TearDown() override {
        // The count is static and would otherwise carry over into the next test.
        AdvertisementManager::totalAdsCount = 0;
        engine::DateTime::ResetClock();
        TestWorld::TearDown();
    }
    void Counted(int ads, int minutes) {
        // The frame runs before the values are written, so nothing the managers do on it can
        // overwrite them.
        RunFrames(1);
        AdvertisementManager::totalAdsCount = ads;
        AdvertisementManager::Instance()->installDateTime =
            engine::DateTime(kStart, engine::DateTimeKind::Utc);
        // Counted from kStart and not from the current time, so repeated calls do not add up: 11
        // minutes gives 9:11 whatever the row before had set.
        nowTicks = kStart + minutes * engine::TimeSpan::kTicksPerMinute;
    }
    // Sends of the two services, in order of arrival.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const std::string& line : AnalyticsLog::Recorded()) {
            const auto json = nlohmann::json::parse(line);
            if (json["sink"] != "delta")
                sent.push_back(json["sink"].get<std::string>() + " " + json["event"].get<std::string>());
        }
        // Sorting makes the result independent of which service is reached first, so expected
        // lists are written alphabetically: "primary LV20", "secondary A3NUbo_USER_20", "secondary
        // LV20".
        std::sort(sent.begin(), sent.end());
        return sent;
    }
    // Needs at least one record, since back() on an empty list is undefined. Unlike Sent, it does
    // not leave out the delta events.
    static nlohmann::json Last() { return nlohmann::json::parse(AnalyticsLog::Recorded().back()); }
};

using Sends = std::vector<std::string>;

// Level 12 is no multiple of five and level 5 is below ten, so both stay silent. The last two rows
// each change one thing in the level 20 row that sends: 3 ads in place of 4, or 9 minutes in place
// of 11. Levels 15 and 20 also give the secondary service a second event, which level 10 does not.
TEST_F(Analytics, ParkLevelMilestonesNeedEveryFifthLevelFromTenAndEnoughAds) {
    const struct {
        int level, ads, minutes;
        Sends sent;
    } cases[] = {{10, 4, 11, {"primary LV10", "secondary LV10"}},
                 {20, 4, 11, {"primary LV20", "secondary A3NUbo_USER_20", "secondary LV20"}},
                 {15, 5, 60, {"primary LV15", "secondary B0Nlbo_USER_15", "secondary LV15"}},
                 {12, 4, 11, {}},
                 {5, 4, 11, {}},
                 {20, 3, 11, {}},
                 {20, 4, 9, {}}};
    for (const auto& c : cases) {
        // Each row gets a new world and new managers. Sent covers the whole record, so a row also
        // relies on nothing being left from the one before.
        ResetAll();
        SetUp();
        Counted(c.ads, c.minutes);
        analytics->OnSendOfferEvent(c.level);
        // Just past the two seconds within which a send arrives, so an empty list means nothing
        // was sent and not that it is still waiting.
        RunSeconds(2.1);
        EXPECT_EQ(Sent(), c.sent) << "level " << c.level << ", " << c.ads << " ads";
    }
}

// Counted is not called, so these milestones go out with no ads counted. Level 5 sends here,
// though it does not for the park, and 0 sends nothing although it divides by five.
TEST_F(Analytics, TrackLevelMilestonesAreEveryFifthLevelFromFive) {
    const struct {
        int level;
        Sends sent;
    } cases[] = {{5, {"primary STG_LV5", "secondary STG_LV5"}},
                 {10, {"primary STG_LV10", "secondary STG_LV10"}},
                 {4, {}},
                 {6, {}},
                 {0, {}}};
    for (const auto& c : cases) {
        ResetAll();
        SetUp();
        RunFrames(1);
        analytics->OnSendSlideOfferEvent(c.level);
        RunSeconds(2.1);
        EXPECT_EQ(Sent(), c.sent) << "track level " << c.level;
    }
}

TEST_F(Analytics, SendsArriveBetweenOneAndTwoSecondsLaterWithTheirOwnNameAsTheOneValue) {
    RunFrames(1);
    for (int i = 0; i < 10; ++i)
        analytics->SendEvent("speedButton_LevelUp");
    RunSeconds(0.95);
    EXPECT_TRUE(Sent().empty());
    // Ten calls wait as twenty sends, one for each service; equal names are not merged.
    EXPECT_EQ(analytics->PendingSends(), 20);
    // With the 0.95 seconds already run this makes 2.05, just past the latest arrival.
    RunSeconds(1.1);
    EXPECT_EQ(analytics->PendingSends(), 0);
    EXPECT_EQ(Sent().size(), 20u);
    for (const std::string& line : AnalyticsLog::Recorded()) {
        const auto json = nlohmann::json::parse(line);
        if (json["sink"] == "primary") {
            EXPECT_EQ(json["values"], nlohmann::json({{"speedButton_LevelUp", "1"}}));
        }
    }
}

TEST_F(Analytics, SendsStillWaitingAreDeliveredWhenTheGameQuits) {
    RunFrames(1);
    analytics->SendEvent("RateYesPressed");
    // No more than a frame has run since the start, so the delivery can only come from the
    // shutdown, not from the delay running out.
    engine::Application::Shutdown();
    EXPECT_EQ(Sent(), (Sends{"primary RateYesPressed", "secondary RateYesPressed"}));
}

TEST_F(Analytics, RaceEventsCarryTheirParameters) {
    // The mission number comes from a replaceable function, which is why PopUp below records "7"
    // without being given it.
    SendDeltaEvent::missionId = [] { return std::string("7"); };
    SendDeltaEvent::GameTransaction("points", 120, "BoostUpgradeViewView", 1, "upgrade", -5,
                                    "incremenetalUpgrade");
    EXPECT_EQ(Last()["event"], "gameTransaction");
    // The view name was passed as "BoostUpgradeViewView"; both endings are gone in the record.
    EXPECT_EQ(Last()["params"]["itemAcquire"], "BoostUpgrade");
    EXPECT_EQ(Last()["params"]["precoinAmount"], "0");
    EXPECT_EQ(Last()["params"]["missionID"], "7");

    SendDeltaEvent::PopUp("postLevel", "collect", "earned points popup", "initiated");
    // The whole object is compared, so an extra parameter fails the test as much as a missing one.
    EXPECT_EQ(Last()["params"], nlohmann::json({{"missionID", "7"},
                                                {"popUpLocation", "postLevel"},
                                                {"popupResult", "collect"},
                                                {"popUpName", "earned points popup"},
                                                {"initiateType", "initiated"}}));
    EXPECT_EQ(SendDeltaEvent::LastPopUpName(), "earned points popup");

    // Logging a visit only queues it: the record must not grow until SendVisitShopEvents empties
    // the queue.
    const size_t before = AnalyticsLog::Recorded().size();
    SendDeltaEvent::LogVisitShop("buy", "premiumCurrency", 150, 100, "skin_Shark", "skin button",
                                 "main screen", "");
    EXPECT_TRUE(SendDeltaEvent::HasVisitShopEventsPending());
    EXPECT_EQ(AnalyticsLog::Recorded().size(), before);
    SendDeltaEvent::SendVisitShopEvents();
    EXPECT_FALSE(SendDeltaEvent::HasVisitShopEventsPending());
    EXPECT_EQ(Last()["event"], "visitShop");
    EXPECT_EQ(Last()["params"]["itemAcquired"], "skin_Shark");

    SendDeltaEvent::MissionFailed({{"missionID", "7"}});
    const auto failed = Last()["params"];
    // The caller passed the mission number alone, so these nine keys have to be added by
    // MissionFailed itself. MissionCompleted below must not add the level.
    for (const char* key :
         {"skinName", "tubeName", "userScore", "userLevel", "toolTipShown_IND", "textUpgradeShown_IND",
          "upgradeBeforeIND", "totalBumpedByOthers", "totalBumpedOthers"})
        EXPECT_TRUE(failed.contains(key)) << key;
    SendDeltaEvent::MissionCompleted({{"missionID", "7"}});
    EXPECT_FALSE(Last()["params"].contains("userLevel"));
}

TEST_F(Analytics, KeysMustHaveTheirServicesShape) {
    const struct {
        const char* primary;
        const char* secondary;
        bool valid;
    } cases[] = {{"PlaceholderPrimaryKey0", "PLACEHOLDERSECONDARYAPIKEY000000", true},
                 {"short", "PLACEHOLDERSECONDARYAPIKEY000000", false},
                 {"Placeholder-rimaryKey0", "PLACEHOLDERSECONDARYAPIKEY000000", false},
                 {"PlaceholderPrimaryKey0", "placeholdersecondaryapikey000000", false}};
    for (const auto& c : cases) {
        const auto reader = engine::DataReader::FromJson(
            "Analytics.json", {{"primaryDevKey", c.primary}, {"secondaryApiKey", c.secondary}});
        if (c.valid)
            EXPECT_NO_THROW(analytics->ReadSettings(reader));
        else
            EXPECT_THROW(analytics->ReadSettings(reader), engine::DataError)
                << c.primary << " " << c.secondary;
    }
}

}  // namespace
