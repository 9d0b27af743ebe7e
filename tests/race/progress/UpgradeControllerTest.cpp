/*
 * Checks what upgrades cost, what they are worth, and how they are bought with points or with a
 * rewarded video. The first tests call the static formulas alone; the others boot the race scene
 * on stored levels and points, buy on the start screen and follow the new level into the
 * preferences, the button texts and the racers. Levels survive a scene load through the
 * preferences, so these must be written before Boot. AdUpgrades adds a simulated advertising
 * service for the route that goes past the level cap.
 */
#include "race/progress/UpgradeController.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/screens/UpgradeView.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "services/AdvertisementManager.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// Level one costs exactly the base price. The growth depends on the base as well: by level ten
// 3000 has risen to 12675, about 4.2 times, but 100 only to 230, or 2.3 times, so both bases are
// checked.
TEST(UpgradePrice, GrowsExponentiallyInStepsOfFive) {
    const struct {
        int base, level, price;
    } cases[] = {{3000, 1, 3000}, {3000, 2, 3520}, {3000, 3, 4130}, {3000, 5, 5690}, {3000, 10, 12675},
                 {100, 1, 100},   {100, 2, 110},   {100, 3, 120},   {100, 5, 145},   {100, 10, 230}};
    for (const auto& c : cases)
        EXPECT_EQ(UpgradeController::UpgradePrice(c.base, c.level), c.price)
            << c.base << " level " << c.level;
}

TEST(UpgradePrice, SaturatesInsteadOfWrappingAtHighLevels) {
    // Only the video route reaches these levels; in 32 bits base 3000 wrapped negative from level 86.
    int previous = 0;
    // The run passes the point where the price reaches its cap, so the cap too must be a multiple
    // of five, and no level may be cheaper than the one before.
    for (int level = 1; level <= 2000; ++level) {
        const int price = UpgradeController::UpgradePrice(3000, level);
        ASSERT_GE(price, previous) << "level " << level;
        ASSERT_EQ(price % 5, 0) << "level " << level;
        previous = price;
    }
    // Level 85 is the last one below the cap for this base; from 86 on the price stays at the cap.
    EXPECT_LT(UpgradeController::UpgradePrice(3000, 85), UpgradeController::maxUpgradePrice);
    for (int level : {86, 100, 5000, INT_MAX})
        EXPECT_EQ(UpgradeController::UpgradePrice(3000, level), UpgradeController::maxUpgradePrice) << level;
    EXPECT_EQ(UpgradeController::UpgradePrice(INT_MAX, 1), UpgradeController::maxUpgradePrice);
    // The lowest int is an edge of its own, since subtracting one from it doesn't fit an int. The
    // price must still not be negative.
    EXPECT_GE(UpgradeController::UpgradePrice(3000, INT_MIN), 0);
}

// The value is 1 plus the rate times the levels gained. Ten levels of speed, five of boost or two
// of points each give 1.1, so a level is worth 0.01, 0.02 and 0.05. Level one is compared exactly
// because nothing is added there.
TEST(UpgradeValue, IsOneAtLevelOneAndGrowsByItsRate) {
    EXPECT_EQ(UpgradeController::UpgradeValue(UpgradeController::speedUpgradeIncreaseRate, 1), 1.0f);
    EXPECT_FLOAT_EQ(UpgradeController::UpgradeValue(UpgradeController::speedUpgradeIncreaseRate, 11), 1.1f);
    EXPECT_FLOAT_EQ(UpgradeController::UpgradeValue(UpgradeController::boostUpgradeIncreaseRate, 6), 1.1f);
    EXPECT_FLOAT_EQ(UpgradeController::UpgradeValue(UpgradeController::pointsUpgradeIncreaseRate, 3), 1.1f);
}

// The race scene on its start screen with a points balance; base price 100 from GameSettings.json.
class Upgrades : public RaceSceneTest {
  protected:
    engine::LogCapture log;

    void Boot(int points) {
        engine::PlayerPrefs::SetInt(SaveController::PointCountKey, points);
        BootToStart();
        RunFrames(2);
    }
    UpgradeController& upgrades() { return *UpgradeController::Instance(); }
    // A bad index throws from at() and a wrong view type from the cast, so either one fails the
    // test rather than reading a wrong object.
    UpgradeView& view(int index) { return dynamic_cast<UpgradeView&>(*upgrades().upgradeViews.at(index)); }
    // Lets a missing text show up as a failed comparison instead of a crash.
    std::string Text(engine::Text* text) { return text ? text->text : "<none>"; }
};

TEST_F(Upgrades, APointsPurchaseRaisesTheLevelSavesItAndPays) {
    Boot(1000);
    const int base = GameController::Instance()->GameSettings().UpgradeBasePrice;
    ASSERT_EQ(upgrades().basePrice, base);
    // Index 2 is the points upgrade; 0 is speed and 1 boost.
    EXPECT_TRUE(upgrades().PurchaseUpgrade(2));
    EXPECT_EQ(upgrades().GetUpgradeLevel(2), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::UpgradePointsLevelKey, 0), 2);
    // The price paid is that of the level being left, so going from one to two costs the base
    // price.
    EXPECT_EQ(ScoreController::Instance()->TotalPoints(), 1000 - base);
    EXPECT_TRUE(upgrades().DidUpgradeBeforeRace);
    EXPECT_FALSE(upgrades().DidPlayerSkipUpgrade());
    EXPECT_EQ(Text(view(2).upgradeLevelText), "2");
    // The button already shows the price of the next purchase, 110 for a base of 100 at level two.
    EXPECT_EQ(Text(view(2).upgradePriceText), std::to_string(UpgradeController::UpgradePrice(base, 2)));
    EXPECT_EQ(Text(view(2).upgradeDescriptionText), "+5%");
    // Speed is still at level one, so the purchase has touched only its own button.
    EXPECT_EQ(Text(view(0).upgradeDescriptionText), "+0%");
}

// Level 11 is ten levels above the first: 1 + 10 * 0.05 = 1.5. The multiplier is read after
// StartRace, which is when it must be in force.
TEST_F(Upgrades, RaceStartAppliesThePointsMultiplier) {
    engine::PlayerPrefs::SetInt(SaveController::UpgradePointsLevelKey, 11);
    Boot(0);
    StartRace();
    EXPECT_FLOAT_EQ(ScoreController::Instance()->PointsMultiplier(), 1.5f);
}

// A level bought on the start screen, kept through the next scene load, changes its own value and for
// the player only; the opponents get the speed and boost scaled by 0.8 (at least 1), never the points.
TEST_F(Upgrades, EachBoughtLevelChangesItsOwnValueForThePlayer) {
    struct Case {
        const char* upgrade;
        const char* key;
        // Level before the purchase, chosen so that one more gives 1.5 for each upgrade: speed at
        // 51 is 1 + 50 * 0.01, boost at 26 is 1 + 25 * 0.02 and points at 11 is 1 + 10 * 0.05.
        int before;
        // An opponent's value is the player's times 0.8, so 1.5 becomes 1.2. A player's 1.0 would
        // become 0.8 and is raised to 1.0.
        float playerSpeed, playerBoost, points, opponentSpeed, opponentBoost;
    };
    const Case cases[] = {
        {"speed", SaveController::UpgradeSpeedLevelKey, 50, 1.5f, 1.0f, 1.0f, 1.2f, 1.0f},
        {"boost", SaveController::UpgradeBoostLevelKey, 25, 1.0f, 1.5f, 1.0f, 1.0f, 1.2f},
        {"points", SaveController::UpgradePointsLevelKey, 10, 1.0f, 1.0f, 1.5f, 1.0f, 1.0f},
    };
    // The position in the table is also the upgrade's index, so the cases must stay in the order
    // speed, boost, points.
    for (int index = 0; index < 3; ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.upgrade);
        ResetAll();
        SetUp();
        engine::PlayerPrefs::SetInt(c.key, c.before);
        Boot(10000000);
        // The opponents' expected numbers are worked out from this setting, so a changed setting
        // stops the test here with a clear cause.
        ASSERT_FLOAT_EQ(GameController::Instance()->GameSettings().OpponentUpgradeMultiplier, 0.8f);
        view(index).upgradeButton->Click();
        EXPECT_EQ(upgrades().GetUpgradeLevel(index), c.before + 1);
        // After the reload the level can't come from the old scene's objects; it has to have been
        // saved by the click.
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        RunUntil(GameState::Start);
        StartRace();
        EXPECT_FLOAT_EQ(ScoreController::Instance()->PointsMultiplier(), c.points);
        int opponents = 0;
        for (Movement* racer : CharacterController::Instance()->GetAllCharacterMovements()) {
            const PhysicsCharacter* body = PhysicsController::Instance()->GetPhysicsCharacter(racer);
            ASSERT_NE(body, nullptr);
            const bool player = body->IsPlayer();
            opponents += player ? 0 : 1;
            const float speed = player ? c.playerSpeed : c.opponentSpeed;
            EXPECT_FLOAT_EQ(body->UpgradeSpeedMultiplier(), speed) << (player ? "player" : "opponent");
            // Acceleration follows speed at nine tenths but never falls below 1: 1.5 gives 1.35,
            // 1.2 gives 1.08, and 1.0 would give 0.9 and so stays at 1.
            EXPECT_FLOAT_EQ(body->AccelerationMultiplier(), std::max(0.9f * speed, 1.0f))
                << (player ? "player" : "opponent");
            EXPECT_FLOAT_EQ(body->BoostMultiplier(), player ? c.playerBoost : c.opponentBoost)
                << (player ? "player" : "opponent");
        }
        // Without this the opponents' values could go unchecked in a race that has none.
        EXPECT_GT(opponents, 0);
    }
}

TEST_F(Upgrades, AtTheLevelCapPointsAreRefusedAndTheVideoRouteIsTaken) {
    engine::PlayerPrefs::SetInt(SaveController::UpgradeSpeedLevelKey, UpgradeController::maxUpgradeLevel);
    // The balance is huge so that the refusal can only come from the level.
    Boot(1000000000);
    EXPECT_FALSE(upgrades().CanPurchaseUpgrade(0));
    // One call does two things: it refuses the points purchase and then tries the video, which is
    // why both messages are expected once.
    EXPECT_FALSE(upgrades().PurchaseUpgrade(0));
    EXPECT_EQ(log.Count("UpgradeController: Cannot purchase upgrade!"), 1);
    EXPECT_EQ(log.Count("upgrade with ads"), 1);
    // No advertising in this scene: the notice says so, nothing is bought.
    EXPECT_EQ(log.Count("No Ads: Cannot purchase upgrade with ad!"), 1);
    ASSERT_NE(upgrades().waitForAds, nullptr);
    EXPECT_TRUE(upgrades().waitForAds->activeSelf());
    EXPECT_EQ(upgrades().GetUpgradeLevel(0), UpgradeController::maxUpgradeLevel);
    // At the cap the button offers the video in place of a price.
    EXPECT_TRUE(view(0).upgradeAdContainer->activeSelf());
    EXPECT_FALSE(view(0).upgradePriceText->gameObject()->activeSelf());
}

TEST_F(Upgrades, ThePricesOfTheButtonsShowTheCheapestAffordableWithTheReminderOnSecondStarts) {
    // Levels 2, 1, 1: boost and points tie for the cheapest; the lower index wins.
    engine::PlayerPrefs::SetInt(SaveController::UpgradeSpeedLevelKey, 2);
    engine::PlayerPrefs::SetInt(SaveController::TotalRaceAmountKey, 5);
    // The counter is static and so isn't renewed with the scene. It has to be set before Boot,
    // which uses up the one remaining count and shows the reminder.
    UpgradeController::showUpgradeReminderCounter = 1;
    Boot(1000);
    EXPECT_FALSE(view(0).upgradeReminder->activeSelf());
    // At levels 2, 1 and 1 the prices are 110, 100 and 100, all within the 1000 points.
    EXPECT_TRUE(view(1).upgradeReminder->activeSelf());
    EXPECT_FALSE(view(2).upgradeReminder->activeSelf());
    EXPECT_EQ(UpgradeController::showUpgradeReminderCounter, 0);
    EXPECT_TRUE(upgrades().PurchaseUpgrade(1));
    // Buying the upgrade takes its reminder away at once, without a frame in between.
    EXPECT_FALSE(view(1).upgradeReminder->activeSelf());
}

// The same scene with a rewarded video that is always there.
class AdUpgrades : public Upgrades {
  protected:
    using Upgrades::RunUntil;
    void SetUp() override {
        Upgrades::SetUp();
        engine::ActivationBatch batch;
        auto* ads = engine::GameObject::Create("AdvertisementManager")->AddComponent<AdvertisementManager>();
        ads->ReadSettings(engine::DataReader::Open("Ads.json"));
        ads::AdSimulation reliable;
        // With every request filled, half a second of latency and two seconds of video, an
        // advertisement fits well within the 30-second limits used below.
        reliable.fillRate = 1.0f;
        reliable.latency = 0.5f;
        reliable.adLength = 2.0f;
        ads->simulation.network = ads->simulation.mediation = reliable;
        ads->simulation.consent = {};
    }
    // Runs frame by frame until the condition holds or the limit in game seconds is used up. A
    // function of this name hides the inherited one that takes a game state, hence the
    // using-declaration above. ASSERT_TRUE leaves only this function, so after a timeout the
    // calling test goes on with the failure recorded.
    void RunUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit && !done(); t += kFrame)
            RunFrames(1);
        ASSERT_TRUE(done()) << "not reached within " << limit << " s";
    }
};

TEST_F(AdUpgrades, AVideoBuysALevelBeyondTheCapAndStartsTheCoolDown) {
    engine::PlayerPrefs::SetInt(SaveController::UpgradePointsLevelKey, UpgradeController::maxUpgradeLevel);
    // With no points at all, the video is the only way to a new level.
    Boot(0);
    AdvertisementManager* ads = AdvertisementManager::Instance();
    RunUntil([ads] { return ads->IsVideoAvailable(); }, 30.0);
    // The result is false although the video has been started: it speaks of the points purchase
    // only, and the level arrives once the video has played.
    EXPECT_TRUE(upgrades().PurchaseUpgrade(2) == false);
    RunUntil([this] { return upgrades().GetUpgradeLevel(2) == UpgradeController::maxUpgradeLevel + 1; },
             30.0);
    EXPECT_EQ(log.Count("showads"), 1);
    RunFrames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveController::UpgradePointsLevelKey, 0), 101);
    EXPECT_GT(upgrades().timebtwads, 15.0f);
    // The cool-down lasts 20 seconds, and one frame after the reward the counter still shows the
    // full time.
    EXPECT_EQ(Text(upgrades().WaitTimeCounter), "Watch AD again in 20 seconds");

    // Within the cool-down a second video is refused with the notice.
    RunUntil([ads] { return ads->IsVideoAvailable(); }, 10.0);
    upgrades().PurchaseUpgradeWithAd(2);
    // A count of one also shows that the first, successful video gave no such notice.
    EXPECT_EQ(log.Count("No Ads: Cannot purchase upgrade with ad!"), 1);
    EXPECT_TRUE(upgrades().waitForAds->activeSelf());
    EXPECT_EQ(upgrades().GetUpgradeLevel(2), 101);

    // The level bought by video is there after the race scene reloads.
    engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    RunUntil(GameState::Start);
    RunFrames(2);
    // The instance is fetched anew, because the reload has replaced the scene's controller.
    EXPECT_EQ(UpgradeController::Instance()->GetUpgradeLevel(2), 101);
}

}  // namespace
