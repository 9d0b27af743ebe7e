/*
 * Runs the real scenes to check the park's joints with the rest of the game: going there from the
 * race and back, its analytics when it is started alone, and the tuning pushed into its
 * components. The tests press buttons or load a scene, run frames until the wanted scene is
 * active, and then inspect the live objects. GameManager outlives scene changes, so one pointer to
 * it is kept throughout, while objects belonging to a scene are looked up again.
 */
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsLog.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/Drone.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/ProfitBooster.h"
#include "park/sim/RoundBoosterTimer.h"
#include "park/sim/SpeedBooster.h"
#include "shell/ConfigHandler.h"
#include "shell/PopupAction.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class ParkScenes : public RaceSceneTest {
  protected:
    engine::storage_test::TempFolder folder;

    void SetUp() override {
        RaceSceneTest::SetUp();
        // Points saved data at this test's own folder, after the base set-up has run.
        engine::DataFolder::SetPersistentDataPath(folder.Path());
    }
    void TearDown() override {
        // The path is cleared while the folder still exists, since members are destroyed only
        // after TearDown.
        engine::DataFolder::SetPersistentDataPath({});
        RaceSceneTest::TearDown();
    }
    static bool Active(const char* name) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == name;
    }
    void RunUntilActive(const char* name) {
        // Scene loads take a varying number of frames, so it steps one at a time and gives up
        // after 600.
        for (int i = 0; i < 600 && !Active(name); ++i)
            RunFrames(1);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(Active(name)) << "never reached " << name;
    }
};

TEST_F(ParkScenes, TheRaceStartScreenOpensTheParkAndItsRaceButtonReturns) {
    BootToStart();
    // A stopped clock carried into the park would freeze it, so Loadscene has to set the scale
    // back to 1.
    engine::Time::SetTimeScale(0.0f);
    PopupAction* toPark = nullptr;
    for (PopupAction* action : engine::FindObjectsOfType<PopupAction>())
        if (action->gameObject()->name == "ParkButton") toPark = action;
    ASSERT_NE(toPark, nullptr);
    toPark->Loadscene();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    RunUntilActive("GameScene");
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::Application::qualityLevel(), 3);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);

    // Visitors arrive, ride and pay their tickets into the location.
    RunSeconds(40.0);
    const auto* spawner = engine::FindObjectOfType<CustomerSpawner>();
    ASSERT_NE(spawner, nullptr);
    const int64_t served = CustomerSpawner::ServedCustomers();
    EXPECT_GT(served, 0);
    const uint64_t coins = manager->softCurrency();
    // Holds because nothing has been bought yet: the balance is exactly the visitors served times
    // the ticket price.
    EXPECT_EQ(coins, static_cast<uint64_t>(served * spawner->GetTicketPrice()));

    // The way back must reset the scale as well, this time from a faster clock.
    engine::Time::SetTimeScale(3.5f);
    engine::FindObjectOfType<UpgradeButtons>()->slideAquaBtn->onClick.Raise();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    RunUntilActive("Main");
    RunUntil(GameState::Start);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_NE(EventManager::Instance(), nullptr);

    // Coming back finds the same manager and record; the scene's copies remove themselves.
    toPark = nullptr;
    // The race scene was loaded anew, so the earlier button is gone. Clearing the pointer first
    // makes a missing button fail the assertion below instead of reusing the old address.
    for (PopupAction* action : engine::FindObjectsOfType<PopupAction>())
        if (action->gameObject()->name == "ParkButton") toPark = action;
    ASSERT_NE(toPark, nullptr);
    toPark->Loadscene();
    RunUntilActive("GameScene");
    RunFrames(2);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    // At least as many coins, not equally many, because the park may have earned more in the
    // meantime.
    EXPECT_GE(manager->softCurrency(), coins);
}

// Started in the park, as "--mode park" does, the game still reports to both services.
TEST_F(ParkScenes, AParkStartedOnItsOwnSendsItsAnalytics) {
    engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Preloader"));
    RunUntilActive("GameScene");
    RunFrames(2);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    // 2^40 coins, about 1.1 million million, so that the price cannot stop the upgrade clicked
    // next.
    manager->AddSoftCurrency(uint64_t{1} << 40, manager->currentLocationNumber());
    engine::FindObjectOfType<UpgradeButtons>()->upgradeSpeedBtn->Click();
    RunSeconds(2.1);
    int sent = 0;
    for (const std::string& line : analytics::AnalyticsLog::Recorded())
        if (const auto json = nlohmann::json::parse(line); json["event"] == "speedButton_LevelUp") ++sent;
    EXPECT_EQ(sent, 2);  // one line a service
}

// A second after the park loads, its tuning reaches the round boosters and the drone, whose offer
// leaves the tenfold mode it is created in.
TEST_F(ParkScenes, TheParksTuningIsPushedIntoItsComponentsASecondAfterItLoads) {
    engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Preloader"));
    RunUntilActive("GameScene");
    auto* handler = engine::FindObjectOfType<Config::ConfigHandler>();
    ASSERT_NE(handler, nullptr);
    // Set before the first second is over, so these values and not the scene's own are the ones
    // pushed.
    handler->round_boosters_frequency = 55;
    handler->profit_round_booster_duration = 12;
    handler->speed_round_booster_duration = 14;
    auto* drone = engine::FindObjectOfType<Drone>();
    ASSERT_NE(drone, nullptr);
    // Checked before the wait too; otherwise a drone created without the mode would pass the test
    // with no push at all.
    EXPECT_TRUE(drone->droneX10Reward);
    RunSeconds(1.1);
    EXPECT_FALSE(drone->droneX10Reward);
    EXPECT_EQ(engine::FindObjectOfType<RoundBoosterTimer>()->frequency, 55.0f);
    EXPECT_EQ(engine::FindObjectOfType<ProfitBooster>()->Duration, 12.0f);
    EXPECT_EQ(engine::FindObjectOfType<General::RoundBooster::SpeedBooster>()->Duration, 14.0f);
}

}  // namespace
