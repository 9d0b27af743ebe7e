/*
 * Checks when the rating popup is offered, what each of its answers does and which store addresses
 * may be opened. The fixture replaces the URL launcher with one that records the arguments, so
 * nothing is started. An offer depends on the race count, the last result, the track level and a
 * saved refusal. The later tests work without a scene, checking the settings of the store page and
 * then the address rule by itself.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SaveController.h"
#include "race/progress/ScoreController.h"
#include "services/RateUs.h"
#include "shell/RateUsService.h"
#include "shell/RateUsView.h"
#include "shell/ViewController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

using HyperCasual::RateUs::RateUsService;

class RateUsOffer : public RaceSceneTest {
  protected:
    std::vector<std::vector<std::string>> launched;

    void SetUp() override {
        RaceSceneTest::SetUp();
        // The launcher holds a pointer to this fixture, so TearDown must put the normal one back
        // before the fixture is gone. Returning true reports that the opener was started.
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        });
    }
    void TearDown() override {
        engine::UrlOpener::ResetLauncher();
        RaceSceneTest::TearDown();
    }
    void Boot(int trackLevel) {
        // The level has to be saved before the boot, since the game settings read it once while
        // loading.
        engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, trackLevel);
        BootToStart();
    }
    // Sets the race count and the result, then asks the service. The question has a side effect: a
    // positive answer puts the race count back to 0, while a refusal leaves it as it was.
    bool Offer(int races, bool won) {
        ScoreController::currentRaceAmount = races;
        game()->playerWonRace = won;
        return RateUsService::Instance()->WillShowRateUsPopup();
    }
};

TEST_F(RateUsOffer, FiveRacesFromTrackTwoAfterAWinUnlessNever) {
    Boot(3);
    // Each refusal has one cause: 4 races are one too few, and 5 races without a win do not count.
    // With 6 races and a win the offer is made and the count starts again from 0.
    EXPECT_FALSE(Offer(4, true));
    EXPECT_EQ(ScoreController::currentRaceAmount, 4);
    EXPECT_FALSE(Offer(5, false));
    EXPECT_EQ(ScoreController::currentRaceAmount, 5);
    EXPECT_TRUE(Offer(6, true));
    EXPECT_EQ(ScoreController::currentRaceAmount, 0);
    EXPECT_FALSE(Offer(4, true));
    // The saved refusal outweighs the other conditions, even 50 races and a win.
    SaveController::SetNeverShowRateUs();
    EXPECT_FALSE(Offer(50, true));
}

TEST_F(RateUsOffer, TrackOneNeverOffersIt) {
    Boot(1);
    // The race count and the win are more than enough here, which leaves the track level as the
    // reason for the refusal.
    EXPECT_FALSE(Offer(500, true));
}

TEST_F(RateUsOffer, TheStartScreenAfterAWinShowsThePopupAndEveryChoiceClosesIt) {
    struct Case {
        const char* choice;
        bool neverAgain;
    };
    for (Case c : {Case{"later", false}, Case{"never", true}, Case{"rate", true}}) {
        SCOPED_TRACE(c.choice);
        // Each answer needs a fresh world, because the settings load once and a saved refusal
        // would block the next offer. SetUp is called by hand to install the launcher again after
        // the reset.
        ResetAll();
        SetUp();
        // Five races and track level 2 are the smallest values that still bring the offer.
        ScoreController::currentRaceAmount = 5;
        engine::PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, 2);
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        // The result is set after the load, when the controller exists, and before the start state
        // is reached, so that it is known when the start screen decides on the popup.
        game()->playerWonRace = true;
        RunUntil(GameState::Start);
        RunFrames(2);
        ViewController* views = ViewController::Instance();
        ASSERT_TRUE(views->IsPopupViewActive(PopupViewState::RateUs));
        RateUsView* view = engine::FindObjectOfType<RateUsView>();
        const std::string choice = c.choice;
        if (choice == "later") view->ShowRateUsLater();
        if (choice == "never") view->NeverShowRateUs();
        if (choice == "rate") view->RateNow();
        EXPECT_EQ(views->CurrentPopupViewState(), PopupViewState::None);
        // Rating also sets the refusal flag, so someone who has rated is not asked again; choosing
        // later leaves it unset.
        EXPECT_EQ(SaveController::IsNeverShowRateUs(), c.neverAgain);
        EXPECT_EQ(launched.size(), choice == "rate" ? 1u : 0u);
        // The list belongs to the fixture and would carry the launch of one round into the next.
        launched.clear();
    }
}

TEST(RateUsStorePage, OpensOnlyTheConfiguredHttpsAddressWithoutAShell) {
    // This test has no fixture to clear the preferences, so it removes a rating flag that an
    // earlier test may have left.
    engine::PlayerPrefs::DeleteAll();
    std::vector<std::vector<std::string>> launched;
    engine::UrlOpener::SetLauncher([&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    engine::LogCapture log;
    // Without settings there is no address to open: the call reports failure, logs it and does not
    // reach the launcher.
    RateUs unconfigured;
    EXPECT_FALSE(unconfigured.RateNow());
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Contains("Unable to open URL, invalid OS"));

    RateUs rate;
    rate.ReadSettings(engine::DataReader::FromJson(
        "RateUs.json", {{"androidRatingPattern", "https://store.example/app?id={0}"},
                        {"applicationIdentifier", "com.splashway.game"}}));
    rate.Start();
    EXPECT_TRUE(rate.RateNow());
    ASSERT_EQ(launched.size(), 1u);
    // The identifier has replaced {0}. The program and the address are separate arguments, so no
    // shell takes the address apart.
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://store.example/app?id=com.splashway.game"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RateUs::AlreadyRateKey), 1);

    // An opener that could not start is no rating.
    engine::PlayerPrefs::DeleteAll();
    engine::UrlOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(rate.RateNow());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RateUs::AlreadyRateKey));
    engine::UrlOpener::ResetLauncher();

    // The patterns fail for different reasons: plain http, no {0} to fill in, a file address, and
    // text with blanks after the placeholder. They are refused while the settings are read, long
    // before a player can press the button.
    for (const char* pattern : {"http://store.example/{0}", "https://store.example/app", "file:///etc/{0}",
                                "https://store.example/{0}; rm -rf ~"}) {
        SCOPED_TRACE(pattern);
        RateUs bad;
        EXPECT_THROW(
            bad.ReadSettings(engine::DataReader::FromJson(
                "RateUs.json", {{"androidRatingPattern", pattern}, {"applicationIdentifier", "a.b"}})),
            engine::DataError);
    }
    RateUs badIdentifier;
    // The pattern is valid here, so the identifier is what gets refused. Its & and = have a
    // meaning of their own in an address and could add a parameter when filled in.
    EXPECT_THROW(badIdentifier.ReadSettings(engine::DataReader::FromJson(
                     "RateUs.json", {{"androidRatingPattern", "https://store.example/{0}"},
                                     {"applicationIdentifier", "a&b=c"}})),
                 engine::DataError);
}

TEST(UrlOpener, OnlyPlainHttpsAddressesPass) {
    struct Case {
        const char* url;
        bool safe;
    };
    for (Case c : {Case{"https://store.example/app?id=1", true}, Case{"http://store.example/", false},
                   Case{"https://", false}, Case{"https:///path", false}, Case{"https://a b", false},
                   Case{"https://a\nb", false}, Case{"https://a`id`", false}, Case{"-https://a", false},
                   Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::UrlOpener::IsSafeHttpsUrl(c.url), c.safe);
    }
}

}  // namespace
