/*
 * Tests two start-up components against empty registered scenes: LoadGameScene, which picks a
 * screen, follows the device orientation and waits for a session before loading the next scene,
 * and ConfigHandler, which passes its values to park objects after a scene load. Each has a
 * fixture that builds the component by hand. Scene requests and missing parts are detected through
 * captured log text, so changing those messages affects the tests.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "park/sim/Drone.h"
#include "park/sim/ProfitBooster.h"
#include "park/sim/RoundBoosterTimer.h"
#include "park/sim/SpeedBooster.h"
#include "shell/ConfigHandler.h"
#include "shell/LoadGameScene.h"
#include "tests/TestWorld.h"

namespace {

using Goldtrail::Components::LoadGameScene;

class StartUp : public TestWorld {
  protected:
    engine::ScriptedInput input;
    engine::GameObject* landscape = nullptr;
    engine::GameObject* portrait = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetBackend(&input);
        engine::SceneManager::Register(1, "selectCharacter", [](engine::Scene&) {});
    }

    LoadGameScene* MakeLoader() {
        // The batch lasts until this function returns, so both screens are assigned before the
        // loader's activation code uses them.
        engine::ActivationBatch batch;
        auto* root = engine::GameObject::Create("start");
        landscape = engine::GameObject::Create("landscape", root);
        portrait = engine::GameObject::Create("portrait", root);
        auto* loader = root->AddComponent<LoadGameScene>();
        loader->screen1 = landscape;
        loader->screen2 = portrait;
        return loader;
    }
};

TEST_F(StartUp, LandscapeAtLaunchStillShowsThePortraitScreen) {
    input.SetOrientation(engine::DeviceOrientation::LandscapeLeft);
    // No frame has run yet, so the new orientation is taken in by hand before the loader is
    // created.
    engine::Input::BeginFrame();
    LoadGameScene* loader = MakeLoader();
    EXPECT_TRUE(portrait->activeSelf());
    EXPECT_FALSE(landscape->activeSelf());
    RunFrames(1);
    // The flag follows the device, while the screen shown at launch is portrait regardless.
    EXPECT_TRUE(loader->screenlandscape);
    input.SetOrientation(engine::DeviceOrientation::FaceUp);
    RunFrames(1);
    EXPECT_TRUE(loader->screenlandscape);  // other orientations leave it as it was
    input.SetOrientation(engine::DeviceOrientation::Portrait);
    RunFrames(1);
    EXPECT_FALSE(loader->screenlandscape);
}

TEST_F(StartUp, BoundedSessionWaitProceedsAfterTwoSecondsOrAtOnce) {
    struct Case {
        bool readyFirst;
        double earliest, latest;
    };
    // Without a session the gate gives up after about two seconds; with one already reported it
    // opens within 0.05 s.
    for (Case c : {Case{false, 1.9, 2.1}, Case{true, 0.0, 0.05}}) {
        // The limits are compared with the engine's elapsed time, so each case needs the clock
        // back at zero. The reset also calls for registering the scene again.
        ResetAll();
        engine::SceneManager::Register(1, "selectCharacter", [](engine::Scene&) {});
        LoadGameScene* loader = MakeLoader();
        loader->StopAllRoutines();  // leave only the session gate running
        loader->InitializeWaitRoutines();
        engine::LogCapture log;
        if (c.readyFirst) loader->StartWaitForSessionStart();
        loader->StartCheckForSessionStart();
        // Negative means no request yet. If none comes within 240 frames, -1 stays and fails the
        // lower limit in both cases.
        double requestedAt = -1.0;
        for (int frame = 0; frame < 240 && requestedAt < 0; ++frame) {
            RunFrames(1);
            if (!log.Matching("SceneManager: loading scene selectCharacter").empty())
                requestedAt = engine::Time::UnscaledElapsed();
        }
        EXPECT_GE(requestedAt, c.earliest) << c.readyFirst;
        EXPECT_LE(requestedAt, c.latest) << c.readyFirst;
    }
}

TEST_F(StartUp, RunInitialisedRemovesTheStartUpObject) {
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<LoadGameScene> loader(MakeLoader());
    loader->HandleRunInitialized();
    RunFrames(1);
    EXPECT_FALSE(loader);
}

class Config : public TestWorld {
  protected:
    ::Config::ConfigHandler* handler = nullptr;
    void SetUp() override {
        TestWorld::SetUp();
        engine::SceneManager::Register(0, "startup", [](engine::Scene&) {});
        engine::SceneManager::Register(5, "park", [](engine::Scene&) {});
        engine::ActivationBatch batch;
        auto* object = engine::GameObject::Create("config");
        // The handler has to outlive the scene loads it reacts to.
        engine::DontDestroyOnLoad(object);
        handler = object->AddComponent<::Config::ConfigHandler>();
        handler->round_boosters_frequency = 55;
        handler->profit_round_booster_duration = 12;
        handler->droneX10RewardEnable = true;
    }
};

TEST_F(Config, PushesValuesOneSecondAfterAParkLoad) {
    auto* park = engine::GameObject::Create("park");
    auto* timer = park->AddComponent<RoundBoosterTimer>();
    auto* profit = park->AddComponent<ProfitBooster>();
    auto* speed = park->AddComponent<General::RoundBooster::SpeedBooster>();
    auto* drone = park->AddComponent<Drone>();
    // Scene 5 is registered empty, so the parts are carried across the load for the handler to
    // find.
    engine::DontDestroyOnLoad(park);
    engine::SceneManager::LoadScene(5);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(timer->frequency, 40.0f);
    // Now 1.5 seconds after the load, past the one-second delay; at 0.5 the timer still had its
    // own 40.
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(timer->frequency, 55.0f);
    EXPECT_FLOAT_EQ(profit->Duration, 12.0f);
    // The fixture sets no speed duration, so 30 is the value that stands without one.
    EXPECT_FLOAT_EQ(speed->Duration, 30.0f);
    EXPECT_TRUE(drone->droneX10Reward);
}

TEST_F(Config, IgnoresTheStartUpSceneAndSkipsMissingParts) {
    engine::LogCapture log;
    engine::SceneManager::LoadScene(0);
    RunSeconds(2.0);
    EXPECT_TRUE(log.Matching("ConfigHandler").empty());
    engine::SceneManager::LoadScene(5);
    RunSeconds(2.0);
    // One message for each absent part: timer, profit booster, speed booster and drone.
    EXPECT_EQ(log.Matching("ConfigHandler: no ").size(), 4u);
    handler->SetEnabled(false);
    engine::SceneManager::LoadScene(5);
    RunSeconds(2.0);
    // The log keeps the four earlier messages, so an unchanged count shows that the disabled
    // handler ignored this load.
    EXPECT_EQ(log.Matching("ConfigHandler: no ").size(), 4u);
}

}  // namespace
