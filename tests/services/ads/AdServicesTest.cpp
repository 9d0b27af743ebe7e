/*
 * Drives the ad services through simulated loads, shows and closes, and checks callbacks, failure
 * events and what the display holds. Apart from the scheduler test, a test builds the services
 * with Make, initializes an ad source, lets more than a second pass, requests an ad or banner, and
 * waits again before using the result. A full-screen show also needs a frame to run before the
 * display is inspected. The simulation override is state of the whole process, so the fixture
 * clears it on both sides of a test.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/ads/AdServices.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using namespace ads;

class AdServicesTest : public EngineTestWorld {
  protected:
    std::unique_ptr<AdServices> services;

    void SetUp() override {
        EngineTestWorld::SetUp();
        AdSimulationOverride::ClearForProcess();
    }
    void TearDown() override {
        // The services are destroyed first, while the world they were made in is still up.
        services.reset();
        AdSimulationOverride::ClearForProcess();
        EngineTestWorld::TearDown();
    }

    void Make(AdSimulation simulation) {
        // Both sources start from the same values; a test that wants them to differ changes one
        // afterwards, as the show-failure test does through Simulation().
        services = std::make_unique<AdServices>(AdServicesSettings{simulation, simulation, {}});
    }

    std::shared_ptr<NetworkFullScreenAd> LoadNetwork(AdFormat format) {
        services->Network().Initialize(nullptr);
        RunSeconds(1.1);
        std::shared_ptr<NetworkFullScreenAd> loaded;
        // The callback writes to a local by reference, so the wait after the request has to
        // outlast the load. If no ad arrives the result stays null, which callers must check.
        auto onLoaded = [&](std::shared_ptr<NetworkFullScreenAd> ad, std::optional<AdError>) { loaded = ad; };
        if (format == AdFormat::Rewarded)
            services->Network().LoadRewardedAd("unit", onLoaded);
        else
            services->Network().LoadInterstitialAd("unit", onLoaded);
        RunSeconds(1.1);
        return loaded;
    }
};

TEST_F(AdServicesTest, NotificationsComeOnALaterFrameOnUnscaledTime) {
    AdScheduler scheduler;
    std::vector<int> order;
    // Posted out of order on purpose: the two zero delays run in posting order on the next frame,
    // giving {1, 2}, and the half-second one joins them during the later wait. The cancelled 99
    // must not appear.
    scheduler.Post(0.5, [&] { order.push_back(3); });
    scheduler.Post(0.0, [&] { order.push_back(1); });
    const AdScheduler::Id cancelled = scheduler.Post(0.0, [&] { order.push_back(99); });
    scheduler.Post(0.0, [&] { order.push_back(2); });
    scheduler.Cancel(cancelled);
    EXPECT_TRUE(order.empty());  // never inside Post

    engine::Time::SetTimeScale(0.0f);
    double ranAt = -1.0;
    // Posted before a frame has run, so the delay of 1.0 is also the clock reading expected inside
    // the callback.
    scheduler.Post(1.0, [&] { ranAt = engine::Time::UnscaledElapsed(); });
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    RunSeconds(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(ranAt, 1.0, 2 * kFrame);  // ran although the game is paused
}

TEST_F(AdServicesTest, ARewardedAdPaysOnlyWhenItPlaysToItsEnd) {
    struct Case {
        float earlyCloseRate;
        bool closesAtEnd;
        bool rewarded;
    };
    // In turn: played to the end and closed by itself; closed early, so no reward; played to the
    // end but left open, where the reward must not wait for the close.
    for (const Case c : {Case{0.0f, true, true}, Case{1.0f, true, false}, Case{0.0f, false, true}}) {
        SCOPED_TRACE(c.earlyCloseRate);
        AdSimulation sim;
        sim.adLength = 4.0f;
        sim.earlyCloseRate = c.earlyCloseRate;
        Make(sim);
        services->Display().closesAtEnd = c.closesAtEnd;
        auto ad = LoadNetwork(AdFormat::Rewarded);
        ASSERT_TRUE(ad);
        int rewards = 0, closed = 0;
        ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
        ad->Show([&](AdReward) { ++rewards; });
        RunFrames(1);
        ASSERT_TRUE(services->Display().Showing());
        EXPECT_EQ(services->Display().Showing()->format, AdFormat::Rewarded);
        EXPECT_NEAR(services->Display().TimeLeft(), 4.0, 3 * kFrame);
        // Slightly longer than the 4 second ad, so the countdown has ended.
        RunSeconds(4.2);
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
        // A window front end closes from its button once the countdown is over.
        EXPECT_EQ(services->Display().Showing() != nullptr, !c.closesAtEnd);
        // In the first two cases the ad is already gone, and this extra close must not raise the
        // closed event a second time.
        services->Display().Close();
        RunFrames(2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(ad->CanShowAd());
        // Assigning a new object in Make would construct it before destroying the old one;
        // resetting here keeps two sets of services from overlapping.
        services.reset();
    }
}

TEST_F(AdServicesTest, OnlyOneFullScreenAdAtATimeAndShowFailuresAreReported) {
    AdSimulation sim;
    Make(sim);
    auto first = LoadNetwork(AdFormat::Interstitial);
    services->Mediation().SetSdkKey("key");
    services->Mediation().InitializeSdk();
    RunSeconds(1.1);
    services->Mediation().LoadInterstitial("unit");
    RunSeconds(1.1);
    ASSERT_TRUE(first && services->Mediation().IsInterstitialReady("unit"));

    std::vector<std::string> failures;
    services->Mediation().OnInterstitialDisplayFailedEvent.Subscribe(
        [&](std::string, AdError e) { failures.push_back(e.message); });
    // Both ads are ready and are shown with no frame between them: the first takes the display,
    // and the second has to report a failure instead of replacing it or waiting.
    first->Show();
    services->Mediation().ShowInterstitial("unit");
    RunFrames(1);
    EXPECT_EQ(services->Display().Showing()->source, AdSource::Network);
    EXPECT_EQ(failures.size(), 1u);

    services->Mediation().Simulation().showFailureRate = 1.0f;
    services->Mediation().LoadInterstitial("unit");
    RunSeconds(1.1);
    // The display is freed first, so the second failure can come only from the failure rate of 1,
    // not from an ad still showing.
    services->Display().Close();
    services->Mediation().ShowInterstitial("unit");
    RunFrames(1);
    EXPECT_EQ(services->Display().Showing(), nullptr);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(services->Mediation().IsInterstitialReady("unit"));  // a failed show spends the ad
}

TEST_F(AdServicesTest, BannersShowOnlyWhenLoadedAndAskedFor) {
    AdSimulation sim;
    Make(sim);
    services->Mediation().SetSdkKey("key");
    services->Mediation().InitializeSdk();
    RunSeconds(1.1);
    services->Mediation().ShowBanner("banner");  // not created yet: nothing happens
    services->Mediation().CreateBanner("banner", BannerPosition::BottomCenter);
    EXPECT_FALSE(services->Display().IsBannerUp());
    // Asked for before the load has had time to finish. The request is remembered, and the banner
    // comes up during the wait.
    services->Mediation().ShowBanner("banner");
    RunSeconds(1.1);
    ASSERT_TRUE(services->Display().IsBannerUp());
    EXPECT_EQ(services->Display().Banner()->source, AdSource::Mediation);
    EXPECT_EQ(services->Display().Banner()->width, engine::Screen::width());
    // Hiding takes effect inside the call, so no frame is run before the check.
    services->Mediation().HideBanner("banner");
    EXPECT_FALSE(services->Display().IsBannerUp());
}

}  // namespace
