/*
 * Plays a race from the start screen to the score popup against simulated ad services, and checks
 * what the player is paid and which ad appears. Boot creates the ad manager with one simulation
 * for the network and one for mediation, then loads the main scene; FinishRace earns a fixed 30
 * points and waits for the score state; OpenPopup waits for the popup. The tests read the saved
 * point count before the race and compare it after the clicks, so they hold whatever the save
 * contained. Time moves just when a helper runs frames, so a click's immediate effects can be
 * checked before the next frame.
 */
#include <functional>
#include <string>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/DataReader.h"
#include "game/SaveController.h"
#include "race/actors/CharacterController.h"
#include "race/progress/ScoreController.h"
#include "race/screens/ScoreDoubleView.h"
#include "race/screens/ScoreView.h"
#include "race/screens/TasksView.h"
#include "services/AdvertisementManager.h"
#include "services/ads/AdServices.h"
#include "shell/GameStateAction.h"
#include "shell/ViewController.h"
#include "tests/TestWorld.h"

namespace {

using ads::AdFormat;
using ads::AdSimulation;

// Three water ramps in a race the player does not finish: last place, multiplier 1.
constexpr int kRacePoints = 30;

class ScoreFlow : public TestWorld {
  protected:
    // Installed as the input backend by address, so it has to stay alive until TearDown has
    // detached it.
    engine::ScriptedInput input;
    // Null until Boot has run; Showing and the availability waits go through it.
    AdvertisementManager* ads = nullptr;
    // Captures from the fixture's construction on, so a count covers the boot and the race as well
    // as the popup.
    engine::LogCapture log;

    void SetUp() override {
        TestWorld::SetUp();
        // The simulation override belongs to the process, not to the fixture, so it is cleared
        // before and after each test to keep one test's setting out of the next.
        ads::AdSimulationOverride::ClearForProcess();
        engine::Input::SetBackend(&input);
        SceneCatalog::RegisterAll();
    }
    void TearDown() override {
        engine::Input::SetBackend(nullptr);
        ads::AdSimulationOverride::ClearForProcess();
        TestWorld::TearDown();
    }

    // A fill of 1 or 0 makes the outcome certain instead of random: an ad is there for every
    // request or for none. The same holds for an early close rate of 1. The 5 s ad length is what
    // the waits in the video tests are measured against.
    static AdSimulation Service(float fill, float earlyClose = 0.0f) {
        AdSimulation s;
        s.fillRate = fill;
        s.latency = 0.5f;
        s.adLength = 5.0f;
        s.earlyCloseRate = earlyClose;
        return s;
    }
    void Boot(AdSimulation network, AdSimulation mediation) {
        {
            // The batch's scope spans creation, settings and overrides, and closes before the
            // first frame runs. The simulations are assigned after ReadSettings so that the test's
            // values replace those read from Ads.json.
            engine::ActivationBatch batch;
            ads = engine::GameObject::Create("AdvertisementManager")->AddComponent<AdvertisementManager>();
            ads->ReadSettings(engine::DataReader::Open("Ads.json"));
            ads->simulation.network = network;
            ads->simulation.mediation = mediation;
            ads->simulation.consent = {};
        }
        RunFrames(1);
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        RunUntil([] { return GameController::Instance()->gameState == GameState::Start; });
    }
    // The condition is tested before each frame, so one that already holds costs no time. The
    // limit is in game seconds, counted in steps of kFrame. A failed assertion here is recorded
    // and leaves this helper alone; the calling test carries on.
    void RunUntil(const std::function<bool()>& done, double limit = 30.0) {
        for (double t = 0; t < limit && !done(); t += kFrame)
            RunFrames(1);
        ASSERT_TRUE(done()) << "not reached within " << limit << " s";
    }
    void Press(GameState target) {
        // Clicks the first action that leads to the target state and has a button, then returns;
        // the failure below is reached when no action matches.
        for (auto* action : engine::FindObjectsOfType<GameStateAction>())
            if (action->gameState == target && action->button()) return action->button()->Click();
        FAIL() << "no button for " << kGameStateNames.Name(target);
    }
    // Needs the start screen, because it presses that screen's race button. Three water ramps at
    // 10 points each give kRacePoints. The finishing order is saved before the race is declared
    // over, since the score screen that follows ranks the racers.
    void FinishRace() {
        Press(GameState::Race);
        for (int i = 0; i < 3; ++i)
            ScoreController::Instance()->AddRacePoints(PointType::WaterRamp);
        CharacterController::Instance()->SaveCharacterOrder();
        ScoreController::Instance()->SetRaceOver();
        RunUntil([] { return GameController::Instance()->gameState == GameState::Score; });
    }
    // After collecting come today's tasks; their next button starts the next race.
    void ContinueToNextRace() {
        RunUntil(
            [] {
                // The view can exist while its button is still hidden, so the wait asks for a
                // button that is active along with its parents.
                const TasksView* tasks = engine::FindObjectOfType<TasksView>();
                return tasks && tasks->nextButton && tasks->nextButton->gameObject()->activeInHierarchy();
            },
            10.0);
        engine::FindObjectOfType<TasksView>()->nextButton->Click();
    }
    // Sends no tap, so it relies on the popup opening by itself within 3 s of the score state.
    ScoreDoubleView& OpenPopup() {
        RunUntil([] { return engine::FindObjectOfType<ScoreDoubleView>() != nullptr; }, 3.0);
        return *engine::FindObjectOfType<ScoreDoubleView>();
    }
    // Null while no full-screen ad is up.
    const ads::AdDisplay::FullScreenAd* Showing() { return ads->Services()->Display().Showing(); }
};

TEST_F(ScoreFlow, CollectingBanksThePointsOnceThenAsksForAnInterstitial) {
    Boot(Service(1.0f), Service(0.0f));
    // The simulated service answers with a latency, so the ad has to be loaded before the race for
    // the result not to depend on timing.
    RunUntil([this] { return ads->IsInterstitialAvailable(); });
    const int before = SaveController::GetPointCount();
    FinishRace();
    ScoreDoubleView& popup = OpenPopup();
    EXPECT_EQ(popup.pointsText->text, std::to_string(kRacePoints));
    popup.collectButton->Click();
    // The second collect click and the double click arrive in the same frame as the first. Had
    // either counted, the balance would rise by 60 or more instead of 30.
    popup.collectButton->Click();
    popup.doubleButton->Click();
    EXPECT_EQ(SaveController::GetPointCount(), before + kRacePoints);
    EXPECT_TRUE(ScoreController::Instance()->HasCollected());
    EXPECT_EQ(log.Count("Single"), 1);
    RunSeconds(0.8);
    ASSERT_NE(Showing(), nullptr);
    EXPECT_EQ(Showing()->format, AdFormat::Interstitial);
    RunUntil([] { return engine::FindObjectOfType<ScoreDoubleView>() == nullptr; }, 5.0);
    EXPECT_EQ(popup.totalPointsText->text, std::to_string(before + kRacePoints));
    ContinueToNextRace();
    // The instance is tested before its state because this wait spans the change to the next race,
    // where a frame without a controller must count as not ready.
    RunUntil([] {
        return GameController::Instance() && GameController::Instance()->gameState == GameState::Start;
    });
    // The collected mark lasts for one race; if it survived, the next race's points could not be
    // banked.
    EXPECT_FALSE(ScoreController::Instance()->HasCollected());
}

TEST_F(ScoreFlow, DoublingWaitsForTheVideoToPayOutAndBanksTwiceThePointsOnce) {
    Boot(Service(1.0f), Service(0.0f));
    RunUntil([this] { return ads->IsVideoAvailable(); });
    const int before = SaveController::GetPointCount();
    FinishRace();
    ScoreDoubleView& popup = OpenPopup();
    popup.doubleButton->Click();
    popup.doubleButton->Click();
    EXPECT_TRUE(log.Contains("Double only in Game"));
    // No frame has run since the click, so the video must start within the click itself.
    ASSERT_NE(Showing(), nullptr);
    EXPECT_EQ(Showing()->format, AdFormat::Rewarded);
    // 4.5 s is still inside the 5 s video, so a reward paid at the start or partway through would
    // show up here.
    RunSeconds(4.5);
    EXPECT_EQ(SaveController::GetPointCount(), before) << "nothing before the video has played";
    RunUntil([&] { return popup.IsPointsCollected(); }, 5.0);
    // 30 points doubled make 60 in total. Paying the plain 30 and then the doubled 60 would give
    // 90.
    EXPECT_EQ(SaveController::GetPointCount(), before + 2 * kRacePoints);
    EXPECT_EQ(popup.pointsText->text, std::to_string(2 * kRacePoints));
    ASSERT_TRUE(popup.doubledStamp);
    EXPECT_TRUE(popup.doubledStamp->activeSelf()) << "the doubling is confirmed on screen";
    // The popup can still be clicked after the payout, and the 2 s that follow leave time for a
    // delayed second payment to appear.
    popup.collectButton->Click();
    RunSeconds(2.0);
    EXPECT_EQ(SaveController::GetPointCount(), before + 2 * kRacePoints);
}

TEST_F(ScoreFlow, CollectingWhileTheVideoPlaysBanksThePlainPointsAndTheLateRewardNothing) {
    Boot(Service(1.0f), Service(0.0f));
    RunUntil([this] { return ads->IsVideoAvailable(); });
    const int before = SaveController::GetPointCount();
    FinishRace();
    ScoreDoubleView& popup = OpenPopup();
    popup.doubleButton->Click();
    RunSeconds(1.0);
    popup.collectButton->Click();
    // Together with the second before the click this makes 9 s, well past the end of the 5 s
    // video, so its reward has had time to arrive. The balance must still be up by 30.
    RunSeconds(8.0);
    EXPECT_EQ(SaveController::GetPointCount(), before + kRacePoints);
}

TEST_F(ScoreFlow, AVideoClosedEarlyPaysNothingAndLeavesTheButtonsUsable) {
    // The second argument is the early close rate: at 1 the video is broken off before it earns
    // the reward.
    Boot(Service(1.0f, 1.0f), Service(0.0f));
    RunUntil([this] { return ads->IsVideoAvailable(); });
    const int before = SaveController::GetPointCount();
    FinishRace();
    ScoreDoubleView& popup = OpenPopup();
    popup.doubleButton->Click();
    RunUntil([this] { return Showing() == nullptr; }, 10.0);
    RunSeconds(1.0);
    EXPECT_EQ(SaveController::GetPointCount(), before);
    EXPECT_FALSE(popup.IsRewardPending());
    // Both flags must be down again, or the collect click below would be ignored and the player
    // would lose the race's points.
    EXPECT_FALSE(popup.IsAnyCollectButtonPressed());
    ASSERT_TRUE(popup.doubledStamp);
    EXPECT_FALSE(popup.doubledStamp->activeSelf()) << "nothing was doubled";
    popup.collectButton->Click();
    EXPECT_EQ(SaveController::GetPointCount(), before + kRacePoints);
}

TEST_F(ScoreFlow, WithoutAVideoTheDoubleButtonCollectsThePlainPoints) {
    // With no fill on either side there is nothing to wait for, and the double button has to
    // settle the points within the click.
    Boot(Service(0.0f), Service(0.0f));
    const int before = SaveController::GetPointCount();
    FinishRace();
    ScoreDoubleView& popup = OpenPopup();
    popup.doubleButton->Click();
    EXPECT_EQ(SaveController::GetPointCount(), before + kRacePoints);
    EXPECT_NE(popup.gameObject()->transform().Find("Panel")->Find("NoAds"), nullptr);
    EXPECT_TRUE(popup.gameObject()->transform().Find("Panel")->Find("NoAds")->gameObject()->activeSelf());
}

TEST_F(ScoreFlow, TheBackKeyCollectsThePlainPointsOnce) {
    Boot(Service(0.0f), Service(0.0f));
    const int before = SaveController::GetPointCount();
    FinishRace();
    ScoreDoubleView& popup = OpenPopup();
    // The popup object exists before the view controller counts it as active, and the back key is
    // meant for the active popup.
    RunUntil([] { return ViewController::Instance()->IsPopupViewActive(PopupViewState::DoublePoints); }, 3.0);
    for (int i = 0; i < 2; ++i) {
        input.KeyPress(engine::KeyCode::Escape);
        // Each press gets a frame of its own so that it is read as a separate key press; the
        // second one must not bank another 30.
        RunFrames(1);
    }
    EXPECT_TRUE(popup.IsBackButtonPressed());
    EXPECT_EQ(SaveController::GetPointCount(), before + kRacePoints);
    EXPECT_EQ(log.Count("single"), 1);
}

TEST_F(ScoreFlow, ATapOpensThePopupAtOnceAndOnlyOnce) {
    Boot(Service(0.0f), Service(0.0f));
    FinishRace();
    // Half a second into the score state the popup has not been asked for yet, and one frame after
    // the tap it must be current.
    RunSeconds(0.5);
    input.Click(engine::Vector2(10, 10));
    RunFrames(1);
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::DoublePoints);
    ScoreDoubleView* popup = engine::FindObjectOfType<ScoreDoubleView>();
    ASSERT_NE(popup, nullptr);
    popup->collectButton->Click();
    RunUntil([] { return engine::FindObjectOfType<ScoreDoubleView>() == nullptr; }, 5.0);
    // Three taps a second apart cover 3 s, the longest OpenPopup allows the popup to appear by
    // itself, so both ways of opening it get their chance.
    for (int i = 0; i < 3; ++i) {
        input.Click(engine::Vector2(10, 10));
        RunSeconds(1.0);
    }
    EXPECT_EQ(engine::FindObjectOfType<ScoreDoubleView>(), nullptr) << "the timer and taps do not reopen it";
}

TEST_F(ScoreFlow, CollectingAgainWithinThirtySecondsFindsTheNetworkInterstitialCoolingDown) {
    Boot(Service(1.0f), Service(0.0f));
    RunUntil([this] { return ads->IsInterstitialAvailable(); });
    // One full round from the start screen to 0.8 s after collecting, by which time an
    // interstitial that is allowed is on screen.
    auto collectOnce = [this] {
        FinishRace();
        OpenPopup().collectButton->Click();
        RunSeconds(0.8);
    };
    collectOnce();
    ASSERT_NE(Showing(), nullptr);
    const double firstShown = engine::Time::UnscaledElapsed();
    RunUntil([this] { return Showing() == nullptr; }, 10.0);
    RunUntil([] { return engine::FindObjectOfType<ScoreDoubleView>() == nullptr; }, 5.0);
    ContinueToNextRace();
    RunUntil([] {
        return GameController::Instance() && GameController::Instance()->gameState == GameState::Start;
    });

    collectOnce();
    // Guards the premise: if the second round came later than 30 s after the first ad, the missing
    // ad below would prove nothing.
    EXPECT_LT(engine::Time::UnscaledElapsed() - firstShown, 30.0);
    EXPECT_EQ(Showing(), nullptr) << "within the cool-down, and mediation has none";

    RunUntil([] { return engine::FindObjectOfType<ScoreDoubleView>() == nullptr; }, 5.0);
    // Waits out the rest of the 30 s plus one second. If 18 s have passed, it runs 30 - 18 + 1 =
    // 13 s.
    RunSeconds(30.0 - (engine::Time::UnscaledElapsed() - firstShown) + 1.0);
    ContinueToNextRace();
    RunUntil([] {
        return GameController::Instance() && GameController::Instance()->gameState == GameState::Start;
    });
    collectOnce();
    ASSERT_NE(Showing(), nullptr);
    EXPECT_EQ(Showing()->format, AdFormat::Interstitial);
}

}  // namespace
