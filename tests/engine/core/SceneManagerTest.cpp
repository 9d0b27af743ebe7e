/*
 * Checks how scenes replace or join each other and when the switch becomes visible. Three small
 * scenes are registered, each creating one object whose component logs its Awake, and a subscriber
 * to the loaded event writes to the same log, so the order of the two can be compared. Loads that
 * are not immediate need frames from the base fixture before they take effect.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

class Marker : public engine::Component {
  public:
    // Static because scene callbacks create the markers, leaving a test no moment to hand each one
    // a log. Null turns logging off.
    static inline std::vector<std::string>* log = nullptr;
    void Awake() override {
        if (log) log->push_back("awake " + gameObject()->name);
    }
};

class SceneLoading : public EngineTestWorld {
  protected:
    void SetUp() override {
        EngineTestWorld::SetUp();
        Marker::log = &log_;
        auto add = [](const char* object) {
            // Runs later, when the scene loads, so it keeps its own copy of the pointer; the
            // string literals passed below live as long as the program.
            return [object](engine::Scene&) { engine::GameObject::Create(object)->AddComponent<Marker>(); };
        };
        engine::SceneManager::Register(0, "first", add("a"));
        engine::SceneManager::Register(1, "second", add("b"));
        engine::SceneManager::Register(2, "extra", add("c"));
        engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
            log_.push_back("loaded " + scene.name());
        });
    }
    void TearDown() override {
        // Cleared before the base teardown, since the log belongs to this fixture and a later
        // Awake must not write to it.
        Marker::log = nullptr;
        EngineTestWorld::TearDown();
    }
    std::vector<std::string> log_;
};

TEST_F(SceneLoading, NotificationComesAfterTheNewObjectsAreAwake) {
    engine::SceneManager::LoadSceneNow(0);
    EXPECT_EQ(log_, (std::vector<std::string>{"awake a", "loaded first"}));
}

TEST_F(SceneLoading, SingleReplacesAdditiveKeepsAndSurvivorsStay) {
    engine::SceneManager::LoadSceneNow(0);
    auto* keeper = engine::GameObject::Create("keeper");
    engine::DontDestroyOnLoad(keeper);
    // A handle rather than a pointer, so it can still be asked after the marker is destroyed.
    engine::Ref<Marker> a(engine::FindObjectOfType<Marker>());

    engine::SceneManager::LoadScene("second");
    EXPECT_TRUE(a);  // synchronous loads finish at the end of the frame
    RunFrames(1);
    EXPECT_FALSE(a);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "second");
    // The kept object has moved to a scene of its own, which a single load does not replace.
    EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");

    engine::SceneManager::LoadScene(2, engine::LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_NE(engine::SceneManager::GetSceneByName("second"), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName("extra"), nullptr);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "second");
}

TEST_F(SceneLoading, AsyncProgressReachesOneAFrameBeforeTheSwitch) {
    engine::SceneManager::LoadSceneNow(0);
    engine::SceneManager::SetAsyncLoadFrames(4);
    auto op = engine::SceneManager::LoadSceneAsync("second");
    std::vector<float> progress;
    bool sawFullBeforeSwitch = false;
    while (!op->isDone()) {
        RunFrames(1);
        progress.push_back(op->progress());
        // Looks for a frame where progress is full but the operation is not yet done; the old
        // scene must still be active then. If no such frame is seen, the flag stays false and the
        // test fails.
        if (op->progress() == 1.0f && !op->isDone())
            sawFullBeforeSwitch = engine::SceneManager::GetActiveScene()->name() == "first";
    }
    EXPECT_TRUE(sawFullBeforeSwitch);
    // Equal neighbours count as sorted, so progress may pause but not fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "second");
}

TEST_F(SceneLoading, UnknownScenesFailLoudly) {
    // Thrown by the call itself, with no frame run, for an unknown name as for an index outside
    // the registered 0 to 2.
    EXPECT_THROW(engine::SceneManager::LoadScene("nowhere"), std::invalid_argument);
    EXPECT_THROW(engine::SceneManager::LoadSceneAsync(9), std::invalid_argument);
}

}  // namespace
