/*
 * Checks how controllers are found and how long they live across scene reloads, and then the value
 * types and settings the game builds on. The fixture loads the main scene at once, and a reload is
 * requested and carried out by the next frame. Some controllers outlive the reload as single
 * instances, while the view controller is replaced together with its scene. The later tests need
 * no scene and cover range limits, copies of the settings and the errors for bad settings data.
 */
#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/storage/DataReader.h"
#include "game/GameSettings.h"
#include "game/VarType.h"
#include "race/track/TrackController.h"
#include "shell/ViewController.h"
#include "tests/TestWorld.h"

namespace {

class RaceScene : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    }
    void ReloadMain() {
        // This load is a request that takes effect while frames run, unlike LoadSceneNow in SetUp,
        // so the frame after it is needed.
        engine::SceneManager::LoadScene(GameController::MainSceneIndexOffset);
        RunFrames(1);
    }
};

TEST_F(RaceScene, SingletonsSurviveReloadsAndDuplicatesAreRemoved) {
    // A Ref turns false once its object is destroyed, so testing these after the reload shows that
    // the original objects are alive, not just that some instance exists.
    engine::Ref<GameController> game(GameController::Instance());
    engine::Ref<TrackController> track(TrackController::Instance());
    engine::Ref<AudioController> audio(AudioController::Instance());
    ReloadMain();
    RunFrames(1);
    EXPECT_TRUE(game && track && audio);
    EXPECT_EQ(GameController::Instance(), game.Get());
    EXPECT_EQ(TrackController::Instance(), track.Get());
    EXPECT_EQ(AudioController::Instance(), audio.Get());
    // A count of one means that no second controller from the reloaded scene is left beside the
    // original.
    EXPECT_EQ(engine::FindObjectsOfType<GameController>().size(), 1u);
}

TEST_F(RaceScene, ControllersAreFoundAnewAfterAReload) {
    engine::Ref<ViewController> before(ViewController::Instance());
    ReloadMain();
    ViewController* after = ViewController::Instance();
    // The view controller goes away with its scene, so a pointer kept from before a reload is dead
    // and Instance has to be asked again.
    EXPECT_FALSE(before);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject()->scene()->name(), "Main");
}

TEST_F(RaceScene, UnsupportedLifecycleCallsRaise) {
    EXPECT_THROW(GameController::Instance()->Initialize(), NotImplementedError);
    EXPECT_THROW(GameController::Instance()->Enable(), NotImplementedError);
    EXPECT_THROW(ViewController::Instance()->Disable(), NotImplementedError);
    EXPECT_NO_THROW(TrackController::Instance()->InitializeTrack());
}

// The class passes itself as the template argument, so its instance is tracked apart from the
// other controllers. The empty overrides let it be created without side effects.
class Probe : public ControllerBehaviour<Probe> {
  public:
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};

TEST_F(RaceScene, TheFirstControllerStaysTheInstanceUntilItIsGone) {
    Probe* first = nullptr;
    {
        // Both probes become active when the batch ends, and the one created first has to be the
        // instance.
        engine::ActivationBatch batch;
        first = engine::GameObject::Create("first")->AddComponent<Probe>();
        engine::GameObject::Create("second")->AddComponent<Probe>();
    }
    EXPECT_EQ(Probe::Instance(), first);
    engine::GameObject* third = engine::GameObject::Create("third");
    third->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), first);

    engine::Destroy(first->gameObject());
    // Destruction is carried out while the frame runs; the instance is asked for after it.
    RunFrames(1);
    ASSERT_NE(Probe::Instance(), nullptr);
    // The second or the third probe may take over, so the test rules out the first and does not
    // fix a successor.
    EXPECT_NE(Probe::Instance()->gameObject()->name, "first");
}

TEST(IntRangeVar, AddLimitsToMaxThenRaisesToMin) {
    struct Case {
        int value, min, max, add, expected;
    };
    // The order of the limits shows when min is above max. For 5 + 1 with min 3 and max 1, the sum
    // 6 is cut to 1 and then raised to 3; with the steps swapped it would end at 1. For 5 - 9 the
    // sum -4 passes the upper limit and is raised to 3.
    for (Case c :
         {Case{5, 0, 10, 7, 10}, Case{5, 0, 10, -20, 0}, Case{5, 3, 1, 1, 3}, Case{5, 3, 1, -9, 3}}) {
        IntRangeVar var;
        var.value = c.value;
        var.min = c.min;
        var.max = c.max;
        var.Add(c.add);
        EXPECT_EQ(var.value, c.expected) << c.value << " + " << c.add;
    }
    IntRangeVar half;
    half.value = 1;
    half.max = 4;
    // With min left at its default, a value of 1 against a max of 4 gives 0.25.
    EXPECT_FLOAT_EQ(half.Normalized(), 0.25f);
    EXPECT_EQ(FloatVar(1.5f).ToString(), "1.5");
    EXPECT_EQ(IntVar(-3).ToString(), "-3");
}

TEST(GameSettings, ACopyIsIndependentOfItsSource) {
    GameSettings source = GameSettings::LoadFile();
    GameSettings copy = source;
    copy.CameraZoom += 10.0f;
    copy.EnableOpponents = !copy.EnableOpponents;
    EXPECT_NE(copy.CameraZoom, source.CameraZoom);
    EXPECT_NE(copy.EnableOpponents, source.EnableOpponents);
}

TEST(GameSettings, MissingOrMistypedValuesNameTheKey) {
    auto json = engine::DataReader::Open("GameSettings.json").Json();
    json.erase("CameraZoom");
    // The exception is caught by hand because its text matters: it has to name both the data file
    // and the key.
    try {
        GameSettings::Load(engine::DataReader::FromJson("data/GameSettings.json", json));
        FAIL() << "a missing key must fail";
    } catch (const engine::DataError& e) {
        EXPECT_STREQ(e.what(), "data/GameSettings.json: key 'CameraZoom' is missing");
    }
    // The key is present again but holds text where a number is needed, which must fail just as a
    // missing key does.
    json["CameraZoom"] = "wide";
    EXPECT_THROW(GameSettings::Load(engine::DataReader::FromJson("data/GameSettings.json", json)),
                 engine::DataError);
}

}  // namespace
