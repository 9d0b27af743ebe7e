#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::GameObject;

struct Base : engine::Component {};
struct Derived : Base {};
struct Other : engine::Component {};

struct Counter : engine::Component {
    int updates = 0, fixed = 0, starts = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

// Overrides the engine cannot see from outside must still be called.
class Hidden : public engine::Component {
  public:
    int updates = 0;

  private:
    void Update() override { ++updates; }
};

// Writes its name into a shared log on every pass it is called by.
struct Tracer : engine::Component {
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back(gameObject()->name + ".Update"); }
    void LateUpdate() override { log->push_back(gameObject()->name + ".LateUpdate"); }
};

// Leaves the Update pass when told and may bring another back on from its own Update.
struct Sleeper : engine::Component {
    std::vector<std::string>* log = nullptr;
    Sleeper* wakes = nullptr;
    bool napInUpdate = false;  // off and straight back on again inside its own Update
    void Update() override {
        log->push_back(gameObject()->name);
        if (napInUpdate) {
            Sleep();
            Wake();
        }
        if (wakes) std::exchange(wakes, nullptr)->Wake();
    }
    void Sleep() { SetUpdateWanted(false); }
    void Wake() { SetUpdateWanted(true); }
};

class WorldRegistry : public EngineTestWorld {};

// Awake while another's Update runs, and asking for the Update pass again before its Start.
struct Eager : engine::Component {
    std::vector<std::string>* log = nullptr;
    void Awake() override {
        SetUpdateWanted(false);
        SetUpdateWanted(true);
    }
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
};

struct Spawner : engine::Component {
    std::vector<std::string>* log = nullptr;
    void Update() override {
        if (!log) return;
        engine::ActivationBatch batch;
        GameObject::Create("eager")->AddComponent<Eager>()->log = std::exchange(log, nullptr);
    }
};

// The passes trust that whatever is on them has started: nothing joins a pass before its Start.
TEST_F(WorldRegistry, AComponentWokenMidPassIsUpdatedOnlyAfterItsStart) {
    std::vector<std::string> log;
    GameObject::Create("spawner")->AddComponent<Spawner>()->log = &log;
    RunFrames(3);
    const std::vector<std::string> expected = {"Start", "Update", "Update"};
    EXPECT_EQ(log, expected);
}

TEST_F(WorldRegistry, FindObjectOfTypeTracksActivationCreationAndDestruction) {
    EXPECT_EQ(engine::FindObjectOfType<Base>(), nullptr) << "searched before any exists";
    GameObject* first = GameObject::Create("first");
    auto* derived = first->AddComponent<Derived>();
    GameObject* second = GameObject::Create("second");
    auto* base = second->AddComponent<Base>();
    second->AddComponent<Other>();

    EXPECT_EQ(engine::FindObjectOfType<Base>(), derived) << "a derived type counts, first created wins";
    EXPECT_EQ(engine::FindObjectOfType<Derived>(), derived);
    first->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), base) << "inactive objects are not found";
    EXPECT_EQ(engine::FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Base>().size(), 1u);

    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    first->transform().SetParent(&parent->transform());
    first->SetActive(true);
    EXPECT_EQ(engine::FindObjectOfType<Derived>(), nullptr) << "active itself, but under an inactive parent";
    parent->SetActive(true);
    EXPECT_EQ(engine::FindObjectOfType<Derived>(), derived);

    engine::Destroy(first);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), base) << "destroy pending counts as gone";
    RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<Derived>(), nullptr);
    auto* later = GameObject::Create("later")->AddComponent<Derived>();
    EXPECT_EQ(engine::FindObjectOfType<Derived>(), later) << "created after the first search";
    EXPECT_EQ(engine::FindObjectsOfType<Base>().size(), 2u);
}

TEST_F(WorldRegistry, PassesReachComponentsThatAreEnabledLaterAndSkipDisabledOnes) {
    auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
    GameObject::Create("plain")->AddComponent<Other>();
    auto* hidden = GameObject::Create("hidden")->AddComponent<Hidden>();
    RunFrames(3);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 3);
    counter->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(counter->updates, 3);
    counter->SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(counter->updates, 5);
    EXPECT_EQ(counter->starts, 1);

    auto* late = GameObject::Create("late")->AddComponent<Counter>();
    late->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(late->starts, 0) << "a disabled component does not start";
    late->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->updates, 1);
    RunSeconds(1.0);
    EXPECT_NEAR(late->fixed, 50, 1);
}

TEST_F(WorldRegistry, ComponentsThatStartLateTakeTheirPlaceInCreationOrder) {
    std::vector<std::string> log;
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d"}) {
        objects.push_back(GameObject::Create(name));
        objects.back()->AddComponent<Tracer>()->log = &log;
    }
    objects[1]->SetActive(false);  // b and d start frames after the others
    objects[3]->SetActive(false);
    RunFrames(1);
    engine::Destroy(objects[2]);  // a hole in the lists where c was
    RunFrames(1);
    objects[3]->SetActive(true);
    RunFrames(1);
    objects[1]->SetActive(true);
    log.clear();
    RunFrames(1);
    const std::vector<std::string> expected = {"a.Update",     "b.Update",     "d.Update",
                                               "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"};
    EXPECT_EQ(log, expected);
}

// A component coming back on mid-pass is reached in that pass only if it comes later in creation
// order, as it would have been had it stayed on, and nothing is reached twice.
TEST_F(WorldRegistry, ComponentsBackOnTheUpdatePassKeepCreationOrder) {
    std::vector<std::string> log;
    std::vector<Sleeper*> s;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        s.push_back(GameObject::Create(name)->AddComponent<Sleeper>());
        s.back()->log = &log;
    }
    s[4]->Sleep();  // before its Start: it starts off the pass
    RunFrames(1);
    s[1]->Sleep();
    s[3]->Sleep();
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

    s[0]->wakes = s[3];  // later than the waker: this very pass
    s[2]->wakes = s[1];  // earlier: the next pass
    s[2]->napInUpdate = true;
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
    s[4]->Wake();
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// What a test changes in the engine's process-wide settings does not reach the next test.
TEST_F(WorldRegistry, EngineResetRestoresTheSettingsANewProcessStartsWith) {
    engine::Screen::SetSize(960, 540);
    engine::Screen::sleepTimeout = 0;
    engine::Time::SetTimeScale(0.0f);
    engine::Application::SetTargetFrameRate(30);
    engine::ResetEngine();
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
    EXPECT_EQ(engine::Screen::sleepTimeout, -1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
}

}  // namespace
