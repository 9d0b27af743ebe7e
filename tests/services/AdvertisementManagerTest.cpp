/*
 * Drives the advertising manager against simulated ad services and watches the display, the log,
 * the saved preferences and a journal of park events. Boot creates the manager, reads Ads.json and
 * then replaces the simulated behaviour; a test usually waits for ads to load, asks for one and
 * runs frames until it has ended. Two clocks are in play: loading, ad length and cool-downs
 * advance with the frames, while the first-start time follows nowTicks, which moves only when a
 * test sets it. Several tests loop over cases and call ResetAll before booting again, so that one
 * case does not feed the next.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataReader.h"
#include "park/sim/EventManager.h"
#include "services/AdvertisementManager.h"
#include "services/NativeAds.h"
#include "services/ads/AdServices.h"
#include "tests/TestWorld.h"

namespace {

using ads::AdFormat;
using ads::AdSimulation;
using ads::AdSource;

// Records the park events the advertising service raises.
class RewardListener : public engine::Component {
  public:
    // Belongs to the fixture and must be set before the first event, because the handlers write
    // through it without a check.
    std::vector<std::string>* journal = nullptr;
    // Each subscription here has its counterpart in OnDisable with the same event and handler; a
    // new event needs a line in both.
    void OnEnable() override {
        EventManager::StartListening(EventKind::LEVEL_UP_REWARD_TRIPLED, this, &RewardListener::LevelUp);
        EventManager::StartListening(EventKind::PASSIVE_INCOME_TRIPLED, this, &RewardListener::Income);
        EventManager::StartListening(EventKind::PROFIT_DOUBLED_10MINS, this, &RewardListener::Profit);
        EventManager::StartListening(EventKind::DRONE_AD_WATCHED, this, &RewardListener::Drone);
    }
    void OnDisable() override {
        EventManager::StopListening(EventKind::LEVEL_UP_REWARD_TRIPLED, this, &RewardListener::LevelUp);
        EventManager::StopListening(EventKind::PASSIVE_INCOME_TRIPLED, this, &RewardListener::Income);
        EventManager::StopListening(EventKind::PROFIT_DOUBLED_10MINS, this, &RewardListener::Profit);
        EventManager::StopListening(EventKind::DRONE_AD_WATCHED, this, &RewardListener::Drone);
    }
    void LevelUp() { journal->push_back("LEVEL_UP_REWARD_TRIPLED"); }
    void Income() { journal->push_back("PASSIVE_INCOME_TRIPLED"); }
    void Profit() { journal->push_back("PROFIT_DOUBLED_10MINS"); }
    void Drone() { journal->push_back("DRONE_AD_WATCHED"); }
};

class TestRoundBooster : public RoundBoosterVideoReceiver {
  public:
    // A count rather than a flag, so that a reward paid twice would show.
    int watched = 0;
    void OnVideoWatched() override { ++watched; }
};

class Ads : public TestWorld {
  protected:
    // The first-start test spells out this same moment as text, so the two must change together.
    const int64_t kStart = engine::DateTime(2024, 3, 10, 12, 0, 0).Ticks();
    int64_t nowTicks = kStart;
    AdvertisementManager* ads = nullptr;
    std::vector<std::string> journal;
    engine::LogCapture log;

    void SetUp() override {
        TestWorld::SetUp();
        // The override applies to the whole process, so it is cleared before and after each test
        // to keep it from leaking into another.
        ads::AdSimulationOverride::ClearForProcess();
        // The lambda reads the member on every call, so assigning nowTicks moves the clock. It
        // holds the fixture's pointer, which is why TearDown has to reset the clock.
        engine::DateTime::SetClock([this] { return nowTicks; });
        {
            // The batch lasts to the closing brace, so the journal pointer is in place before it
            // ends.
            engine::ActivationBatch batch;
            engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
            engine::GameObject::Create("listener")->AddComponent<RewardListener>()->journal = &journal;
        }
    }
    void TearDown() override {
        engine::DateTime::ResetClock();
        ads::AdSimulationOverride::ClearForProcess();
        TestWorld::TearDown();
    }

    // Quick, reliable services unless a test says otherwise.
    static AdSimulation Reliable(float fill = 1.0f) {
        // Other tests count on these times: an ad requested at 0 s is over by about 5 s and its
        // successor has loaded about 1 s later. A fill of 1 serves each request and 0 serves none.
        AdSimulation s;
        s.fillRate = fill;
        s.latency = 1.0f;
        s.adLength = 5.0f;
        return s;
    }

    void Boot(AdSimulation network, AdSimulation mediation) {
        engine::ActivationBatch batch;
        ads = engine::GameObject::Create("AdvertisementManager")->AddComponent<AdvertisementManager>();
        // The file is read first and the simulation replaced afterwards; in the other order the
        // file's own rates could win. All of it happens within the batch.
        ads->ReadSettings(engine::DataReader::Open("Ads.json"));
        ads->simulation.network = network;
        ads->simulation.mediation = mediation;
        ads->simulation.consent = {};
    }
    ads::AdServices& Services() { return *ads->Services(); }
    const ads::AdDisplay::FullScreenAd* Showing() { return Services().Display().Showing(); }
    void RunUntil(const std::function<bool()>& done, double limit = 30.0) {
        // Adds up frame lengths rather than reading a clock, so the limit does not depend on the
        // time scale.
        for (double t = 0; t < limit && !done(); t += kFrame)
            RunFrames(1);
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(done()) << "not reached within " << limit << " s";
    }
    // Needs a network that fills: it waits for both the rewarded video and the interstitial, and
    // with a fill of 0 it would run into the 30 s limit.
    void RunUntilNetworkReady() {
        RunUntil([this] { return ads->rewardBasedVideo1 && ads->interstitial1; });
    }
    double Now() const { return engine::Time::UnscaledElapsed(); }
};

TEST_F(Ads, MediationLoadFailuresBackOffExponentiallyUpTo64Seconds) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(std::string(ads::kAdFormatNames.Name(format)));
        TestWorld::ResetAll();
        engine::DateTime::SetClock([this] { return nowTicks; });
        log.Clear();
        // No fill and no latency: the time between two failures is then the retry wait alone.
        AdSimulation mediation = Reliable(0.0f);
        mediation.latency = 0.0f;
        Boot(Reliable(0.0f), mediation);
        // One frame lets the manager start its services before the test subscribes. The first
        // failure must still lie ahead, since the log and the list are both expected to hold 8.
        RunFrames(1);
        std::vector<double> failures;
        auto& m = Services().Mediation();
        if (format == AdFormat::Interstitial)
            m.OnInterstitialLoadFailedEvent.Subscribe([&](std::string, auto) { failures.push_back(Now()); });
        else
            m.OnRewardedAdLoadFailedEvent.Subscribe([&](std::string, auto) { failures.push_back(Now()); });
        // The seven waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, so 250 s leaves some
        // room.
        RunUntil([&] { return failures.size() == 8; }, 250.0);

        // The wait doubles after each failure; the second 64 shows that it stops growing there.
        const double expected[] = {2, 4, 8, 16, 32, 64, 64};
        for (size_t i = 0; i < 7; ++i)
            EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 3 * kFrame) << "after failure " << i + 1;
        const bool interstitial = format == AdFormat::Interstitial;
        if (interstitial) {
            EXPECT_EQ(log.Count("OnInterstitialFailedEvent No fill."), 8);
        }

        // A success resets the sequence: the next failure waits 2 s again.
        m.Simulation().fillRate = 1.0f;
        // Longer than the longest wait of 64 s, so the pending retry has certainly run and
        // succeeded, which sets the attempt counter back to 0.
        RunSeconds(65.0);
        EXPECT_EQ(interstitial ? ads->retryMediationInterAttempt : ads->retryMediationRewardAttempt, 0);
        // Turned off before the show: the ad already loaded still plays, and it is the load of its
        // successor that fails.
        m.Simulation().fillRate = 0.0f;
        if (interstitial)
            ads->ShowInterstitialAds();
        else
            ads->ShowRewardedAds(nullptr, nullptr);
        RunUntil([&] { return !Showing(); });
        const size_t before = failures.size();
        RunUntil([&] { return failures.size() == before + 2; }, 10.0);
        // Measured between two new failures, so the moment the ad closed does not matter. Without
        // the reset the wait would still be 64 s.
        EXPECT_NEAR(failures[before + 1] - failures[before], 2.0, 3 * kFrame);
    }
}

TEST_F(Ads, NetworkInterstitialsKeep30SecondsApartButMediationMayFillTheGap) {
    for (bool mediationHasOne : {true, false}) {
        SCOPED_TRACE(mediationHasOne);
        TestWorld::ResetAll();
        Boot(Reliable(), Reliable(mediationHasOne ? 1.0f : 0.0f));
        RunUntilNetworkReady();

        ads->ShowInterstitialAds();
        ASSERT_TRUE(Showing());
        EXPECT_EQ(Showing()->source, AdSource::Network);
        EXPECT_EQ(AdvertisementManager::totalAdsCount, 1);

        RunSeconds(10.0);  // the network ad closed and its successor loaded meanwhile
        // The successor is loaded and able to show, so a refusal can come only from the 30 s gap.
        ASSERT_TRUE(ads->interstitial1 && ads->interstitial1->CanShowAd());
        ads->ShowInterstitialAds();
        if (mediationHasOne) {
            ASSERT_TRUE(Showing());
            EXPECT_EQ(Showing()->source, AdSource::Mediation);
        } else {
            EXPECT_FALSE(Showing());
        }
        EXPECT_EQ(AdvertisementManager::totalAdsCount, mediationHasOne ? 2 : 1);

        RunSeconds(21.0);  // 31 s after the first
        // Where mediation filled the gap, its ad was shown just 21 s ago. The network ad is
        // allowed all the same, so the gap runs from the last network ad.
        ads->ShowInterstitialAds();
        ASSERT_TRUE(Showing());
        EXPECT_EQ(Showing()->source, AdSource::Network);
        // The saved count includes both sources: network, mediation, network makes 3, and without
        // mediation it is 2.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("sum_count_"), mediationHasOne ? 3 : 2);
    }
}

TEST_F(Ads, CoolDownRunsOnRealTimeWhateverTheGameSpeed) {
    Boot(Reliable(), Reliable(0.0f));
    RunUntilNetworkReady();
    ads->ShowInterstitialAds();
    // At this speed 20 real seconds are 70 game seconds, so a cool-down on game time would already
    // be over.
    engine::Time::SetTimeScale(3.5f);  // the park's speed booster
    RunSeconds(20.0);
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    // Game time now stands still; only real time, 20 + 11 = 31 s, can end the cool-down.
    engine::Time::SetTimeScale(0.0f);  // a paused race
    RunSeconds(11.0);
    EXPECT_TRUE(ads->IsInterstitialAvailable());
}

TEST_F(Ads, MediumRectangleShowsOnlyAbovePlayerLevelThree) {
    struct Case {
        int level;
        bool fromPreferences;
        bool shown;
    };
    // The limit lies between levels 3 and 4, and it must hold for both sources of the level.
    const Case cases[] = {{0, false, false}, {3, false, false}, {4, false, true},
                          {12, false, true}, {3, true, false},  {4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestWorld::ResetAll();
        Boot(Reliable(0.0f), Reliable());
        // With no currentPlayerLevel function set, the manager has to fall back on the saved
        // level.
        if (c.fromPreferences)
            engine::PlayerPrefs::SetInt("LAGOONA_USER_LEVEL_KEY", c.level);
        else
            ads->currentPlayerLevel = [level = c.level] { return level; };
        ads->ShowMRecAds();  // not loaded yet: never shown
        RunUntil([this] { return ads->isMRecAdsLoaded(); });
        // The earlier request is dropped, not remembered: loading alone does not bring the
        // rectangle up.
        EXPECT_FALSE(Services().Display().IsMRecUp());
        ads->ShowMRecAds();
        EXPECT_EQ(Services().Display().IsMRecUp(), c.shown);
        ads->HideMRecAds();
        EXPECT_FALSE(Services().Display().IsMRecUp());
    }
}

TEST_F(Ads, NativePanelSwapsTheBannerForTheMediumRectangle) {
    Boot(Reliable(0.0f), Reliable());
    ads->currentPlayerLevel = [] { return 5; };
    // Both must be loaded first, or the swap would have nothing to take down or put up.
    RunUntil([this] { return ads->isMRecAdsLoaded() && ads->isMediationBannerLoaded; });
    ads->ShowBanner();
    ASSERT_TRUE(Services().Display().IsBannerUp());
    NativeAds* panel = nullptr;
    {
        engine::ActivationBatch batch;
        panel = engine::GameObject::Create("panel")->AddComponent<NativeAds>();
    }
    // The banner goes as soon as the panel is active, while the rectangle follows after a delay:
    // still absent at 1.5 s, present at 2.1 s.
    EXPECT_FALSE(Services().Display().IsBannerUp());
    RunSeconds(1.5);
    EXPECT_FALSE(Services().Display().IsMRecUp());
    RunSeconds(0.6);
    EXPECT_TRUE(Services().Display().IsMRecUp());
    // Closing the panel undoes the swap at once, without the delay used on opening.
    panel->SetEnabled(false);
    EXPECT_FALSE(Services().Display().IsMRecUp());
    EXPECT_TRUE(Services().Display().IsBannerUp());
    panel->SetEnabled(true);
    panel->SetEnabled(false);  // closed within the wait: the delayed show is cancelled
    // Longer than the delay, so a show that had not been cancelled would have appeared by now.
    RunSeconds(3.0);
    EXPECT_FALSE(Services().Display().IsMRecUp());
}

TEST_F(Ads, WatchedVideoPaysItsCallbackThenItsParkEventThenAnalyticsOnce) {
    Boot(Reliable(), Reliable(0.0f));
    RunUntilNetworkReady();
    // The park's double-profit pattern: set the purpose, then the plain call.
    ads->advertisementType = AdvertisementType::LevelUp;
    // Stays negative if the callback never runs, which makes the time check below fail.
    double paidAt = -1.0;
    ads->ShowRewardedAds(
        [&] {
            journal.push_back("callback");
            paidAt = Now();
        },
        nullptr);
    // Taken without running a frame in between, as the ad is up as soon as the request returns.
    const double shownAt = Now();
    EXPECT_EQ(Showing()->source, AdSource::Network);
    RunUntil([&] { return !journal.empty(); });
    // Leaves time for a second payout to turn up; the exact comparison that follows then checks
    // both order and number.
    RunSeconds(10.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "LEVEL_UP_REWARD_TRIPLED"}));
    // The reward is reported on the frame after the ad ends; the callback follows 0.25 s later.
    EXPECT_NEAR(paidAt - shownAt, 5.0 + 0.25, 3 * kFrame);
    EXPECT_EQ(log.Count("AdvertisementManager: analytics event total_reward"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sum_count_"), 1);
}

// A saved count at the largest number (an edited file) is read within range and counts on without
// overflowing; a negative one reads as none.
TEST_F(Ads, ASavedAdCountIsReadWithinWhatItCanCountTo) {
    // The largest int is read as 1000000000, and the next ad leaves the count at that ceiling. -7
    // is read as 0, so one ad makes it 1.
    for (const int saved : {std::numeric_limits<int>::max(), -7}) {
        SCOPED_TRACE(saved);
        ResetAll();
        engine::PlayerPrefs::SetInt("sum_count_", saved);
        Boot(Reliable(), Reliable(0.0f));
        RunUntilNetworkReady();
        ads->ShowRewardedAds([] {}, nullptr);
        RunSeconds(10.0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("sum_count_"), saved < 0 ? 1 : 1000000000);
    }
}

// The park hears each of its purposes as its own event, once, and the round booster none of them.
TEST_F(Ads, EachParkPurposePaysItsOwnEvent) {
    Boot(Reliable(), Reliable(0.0f));
    const std::pair<AdvertisementType, const char*> cases[] = {
        {AdvertisementType::LevelUp, "LEVEL_UP_REWARD_TRIPLED"},
        {AdvertisementType::PassiveIncome, "PASSIVE_INCOME_TRIPLED"},
        {AdvertisementType::ProfitDoubled10Mins, "PROFIT_DOUBLED_10MINS"},
        {AdvertisementType::Drone, "DRONE_AD_WATCHED"},
    };
    // The cases share one manager without a reset, so a purpose left over from the previous round
    // would show up as a wrong event.
    for (const auto& [type, event] : cases) {
        SCOPED_TRACE(event);
        journal.clear();
        // The previous video must close and a new one load before the next request can be served.
        RunUntil([&] { return !Showing(); });
        RunUntilNetworkReady();
        ads->advertisementType = type;
        // No callback is passed: the park event is paid without one.
        ads->ShowRewardedAds(nullptr, nullptr);
        ASSERT_TRUE(Showing());
        RunUntil([&] { return !journal.empty(); });
        // Waits on after the first entry so that a repeated or foreign event would land in the
        // journal too.
        RunSeconds(2.0);
        EXPECT_EQ(journal, (std::vector<std::string>{event}));
    }
}

TEST_F(Ads, NothingReadyShowsNothingAndCountsNothing) {
    Boot(Reliable(0.0f), Reliable(0.0f));
    // Loads take 1 s here, so by now they have come back empty and nothing is still on its way.
    RunSeconds(12.0);
    bool ran = false;
    // Both callbacks set the flag, so neither may run when no video was shown.
    ads->ShowRewardedAds([&] { ran = true; }, [&] { ran = true; });
    EXPECT_TRUE(log.Contains("Rewardvideo not ready"));
    RunSeconds(10.0);
    EXPECT_FALSE(ran);
    // The key must not exist at all; writing a count of 0 would fail here.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sum_count_"));
}

// A typed purpose never rides along with a later plain request, however the typed one ended.
TEST_F(Ads, PlainRequestPaysOnlyItsOwnCallback) {
    enum class TypedEnd { Paid, NothingReady, ClosedEarly };
    for (TypedEnd end : {TypedEnd::Paid, TypedEnd::NothingReady, TypedEnd::ClosedEarly}) {
        SCOPED_TRACE(static_cast<int>(end));
        TestWorld::ResetAll();
        journal.clear();
        {
            // The event manager and listener are built again after the reset, so that this case
            // has something to fill the journal.
            engine::ActivationBatch batch;
            engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
            engine::GameObject::Create("listener")->AddComponent<RewardListener>()->journal = &journal;
        }
        Boot(Reliable(), Reliable(0.0f));
        // Without the wait the request comes right after Boot, while the first video is still
        // loading.
        if (end != TypedEnd::NothingReady) RunUntilNetworkReady();
        // A rate of 1 makes the video close before its reward is earned.
        if (end == TypedEnd::ClosedEarly) Services().Network().Simulation().earlyCloseRate = 1.0f;
        ads->ShowRewardedAdToTrippleLevelUp();
        // Covers the 5 s video, the 0.25 s before the payout and some spare time.
        RunSeconds(8.0);
        // Set back before the second request, whose video has to run to its end.
        Services().Network().Simulation().earlyCloseRate = 0.0f;
        EXPECT_EQ(journal.size(), end == TypedEnd::Paid ? 1u : 0u);
        // The purpose is cleared in all three endings. If it stayed, the plain request below would
        // also raise the level-up event.
        EXPECT_FALSE(ads->advertisementType.has_value());

        journal.clear();
        RunUntilNetworkReady();
        ads->ShowRewardedAds([&] { journal.push_back("double race points"); }, nullptr);
        RunSeconds(8.0);
        EXPECT_EQ(journal, (std::vector<std::string>{"double race points"}));
    }
}

TEST_F(Ads, RoundBoosterRewardGoesToItsOwnReceiverOrIsDropped) {
    for (bool receiverSurvives : {true, false}) {
        SCOPED_TRACE(receiverSurvives);
        TestWorld::ResetAll();
        Boot(Reliable(), Reliable(0.0f));
        TestRoundBooster* booster = nullptr;
        {
            engine::ActivationBatch batch;
            booster = engine::GameObject::Create("RoundBoosterManager")->AddComponent<TestRoundBooster>();
        }
        // The manager is told whom to pay before the request is made.
        ads->roundBoosterReceiver = booster;
        RunUntilNetworkReady();
        ads->ShowRewardedAdToActivateRoundBooster();
        // One second into a 5 s video, so the receiver disappears while the ad is still playing.
        RunSeconds(1.0);
        TestRoundBooster* successor = nullptr;
        if (!receiverSurvives) {
            engine::Destroy(booster->gameObject());  // its scene reloads while the ad plays
            // Gives the destruction a frame to take effect before a successor is created.
            RunFrames(1);
            engine::ActivationBatch batch;
            successor = engine::GameObject::Create("RoundBoosterManager")->AddComponent<TestRoundBooster>();
            // The successor has the same name and is registered as the receiver, yet must get
            // nothing: the reward is tied to the one that asked.
            ads->roundBoosterReceiver = successor;
        }
        RunSeconds(6.0);
        if (receiverSurvives) {
            EXPECT_EQ(booster->watched, 1);
        } else {
            EXPECT_EQ(successor->watched, 0);
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Warning,
                             "AdvertisementManager: the round booster that asked for the video is gone; "
                             "reward dropped"));
        }
        // The log is not cleared between the passes, so the second pass expects 1 + 1 = 2. The
        // watched video is reported to analytics even though its reward was dropped.
        EXPECT_EQ(log.Count("AdvertisementManager: analytics event total_reward"), receiverSurvives ? 1 : 2);
    }
}

TEST_F(Ads, FirstStartTimeIsStoredInOneFixedFormAndABadValueRestartsTheCount) {
    struct Case {
        // nullopt means that the key does not exist, which is a normal first start and gives no
        // warning.
        std::optional<std::string> stored;
        std::string kept;  // what "inst_time" holds after start-up
        bool warned;
    };
    // A readable time is kept even though the clock says noon. One in another form is replaced by
    // the current time, with a warning.
    const Case cases[] = {
        {std::nullopt, "2024-03-10 12:00:00", false},
        {"2024-03-10 11:45:00", "2024-03-10 11:45:00", false},
        {"10/03/2024 11:45:00 AM", "2024-03-10 12:00:00", true},
        {"", "2024-03-10 12:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        TestWorld::ResetAll();
        log.Clear();
        // Stored before Boot, because the manager reads the value while starting.
        if (c.stored) engine::PlayerPrefs::SetString("inst_time", *c.stored);
        Boot(Reliable(0.0f), Reliable(0.0f));
        RunFrames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("inst_time"), c.kept);
        // The value in memory must agree with the saved one, or the count would change after a
        // restart.
        EXPECT_EQ(ads->installDateTime.ToString(), c.kept);
        EXPECT_EQ(log.Contains(
                      engine::LogLevel::Warning,
                      "AdvertisementManager: the stored first-start time cannot be read; counting from now"),
                  c.warned);
    }
}

TEST_F(Ads, VideoCountMeetsNeedsEnoughAdsAndTenMinutesSinceFirstStart) {
    struct Case {
        int adsShown;
        double minutesSinceFirstStart;
        int param;
        bool met;
    };
    // Both conditions must hold: 8 ads are enough for 2 but not for 3, and 100 ads do not help
    // after 5 minutes. Exactly 10 minutes is still too early, while 10.02 is enough. A parameter
    // of 0 needs no ads.
    const Case cases[] = {{8, 11, 2, true},  {8, 11, 3, false},   {100, 5, 1, false},
                          {4, 10, 1, false}, {4, 10.02, 1, true}, {0, 60, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adsShown << " ads, " << c.minutesSinceFirstStart << " min");
        TestWorld::ResetAll();
        // The previous case moved the clock, so it goes back before Boot records a new first
        // start.
        nowTicks = kStart;
        engine::PlayerPrefs::SetInt("sum_count_", c.adsShown);
        Boot(Reliable(0.0f), Reliable(0.0f));
        RunFrames(1);
        // Moved only after start-up, so the difference is the age of the installation: 10.02
        // minutes are 601.2 s, 1.2 s past the limit.
        nowTicks =
            kStart + static_cast<int64_t>(c.minutesSinceFirstStart * 60 * engine::TimeSpan::kTicksPerSecond);
        EXPECT_EQ(ads->isVideoCountMeet(c.param), c.met);
    }
}

TEST_F(Ads, ReturningFromTheBackgroundShowsAnAppOpenAdOnlyWhenNothingElseShows) {
    // The network stays empty, so the ads in this test come from mediation.
    Boot(Reliable(0.0f), Reliable());
    RunSeconds(3.0);
    ads->ShowInterstitialAds();
    ASSERT_TRUE(Showing());
    // Pause and resume are queued together and handled in the frames that follow, as if the player
    // had left briefly.
    engine::Application::QueuePause(true);
    engine::Application::QueuePause(false);
    RunFrames(2);
    // The interstitial keeps the screen, and the missing analytics event shows that no app-open ad
    // was started behind it.
    EXPECT_EQ(Showing()->format, AdFormat::Interstitial);
    EXPECT_FALSE(log.Contains("AdvertisementManager: analytics event mediation_app_open_shown"));

    RunSeconds(6.0);  // the interstitial has closed
    engine::Application::QueuePause(true);
    engine::Application::QueuePause(false);
    RunFrames(2);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Showing()->format, AdFormat::AppOpen);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sum_count_"), 1);  // app-open ads are not counted
}

TEST_F(Ads, WithNoFillNothingIsEverShown) {
    // Set before the manager exists. The manager is built by hand because Boot would replace the
    // simulation and so hide whether the override beats the file.
    ads::AdSimulationOverride::SetForProcess(ads::AdSimulationOverride::Parse("fill=0"));
    {
        engine::ActivationBatch batch;
        ads = engine::GameObject::Create("AdvertisementManager")->AddComponent<AdvertisementManager>();
        ads->ReadSettings(engine::DataReader::Open("Ads.json"));  // its fill rates are above 0
    }
    bool everShown = false;
    for (int second = 0; second < 300; ++second) {
        ads->ShowInterstitialAds();
        ads->ShowRewardedAds(nullptr, nullptr);
        ads->ShowBanner();
        RunSeconds(1.0);
        // Sampled once a second and kept, so an ad seen in a single sample is enough to fail the
        // test.
        everShown = everShown || Showing() || Services().Display().IsBannerUp();
    }
    EXPECT_FALSE(everShown);
    EXPECT_EQ(AdvertisementManager::totalAdsCount, 0);
    // A retry each minute gives about five loads in 300 s, so more than 3 leaves some margin.
    EXPECT_GT(log.Count("Loading the interstitial ad."), 3);  // the network keeps retrying every minute
}

TEST_F(Ads, UnitIdentifiersAndKeysNeverReachTheLog) {
    const engine::DataReader data = engine::DataReader::Open("Ads.json");
    // A new key or unit identifier in Ads.json has to be added to these lists, or it will not be
    // searched for.
    std::vector<std::string> secrets = {data.Object("mediation").String("sdkKey")};
    for (const char* key :
         {"rewardedUnitId", "interstitialUnitId", "bannerUnitId", "mrecUnitId", "appOpenUnitId"})
        secrets.push_back(data.Object("mediation").String(key));
    for (const char* key : {"rewardedUnitId", "interstitialUnitId", "bannerUnitId"})
        secrets.push_back(data.Object("network").String(key));

    // Half of the loads and some of the shows fail, so the messages for success and for failure
    // both reach the log.
    AdSimulation flaky = Reliable(0.5f);
    flaky.showFailureRate = 0.3f;
    Boot(flaky, flaky);
    for (int second = 0; second < 200; ++second) {
        // The periods 7 and 11 meet at 0, 77 and 154 s, so now and then both kinds are requested
        // in the same second.
        if (second % 7 == 0) ads->ShowInterstitialAds();
        if (second % 11 == 0) ads->ShowRewardedAds(nullptr, nullptr);
        RunSeconds(1.0);
    }
    // Guards the search below, which would pass without meaning on an almost empty log.
    ASSERT_GT(log.Entries().size(), 50u);
    for (const auto& entry : log.Entries())
        for (const auto& secret : secrets)
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;

    // A bad key in the data names the key, never the value.
    nlohmann::json bad = data.Json();
    bad["mediation"]["sdkKey"] = "tooShortKey123";
    try {
        ads->ReadSettings(engine::DataReader::FromJson("Ads.json", bad));
        // Reached only if the short key was taken without an error.
        ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("sdkKey"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("tooShortKey123"), std::string::npos);
    }
}

TEST_F(Ads, ASecondManagerRemovesItself) {
    Boot(Reliable(), Reliable());
    // Kept aside because the second Boot points ads at the new manager.
    AdvertisementManager* first = ads;
    Boot(Reliable(), Reliable());
    // Gives the second manager a frame to be removed before the objects are counted.
    RunFrames(1);
    EXPECT_EQ(AdvertisementManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<AdvertisementManager>().size(), 1u);
}

}  // namespace
