#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

// What one engine context changes in its settings, another never sees; a new one starts with the
// settings a new process starts with.
TEST_F(WorldRegistry, EachContextKeepsItsOwnSettings) {
    engine::Screen::SetSize(960, 540);
    engine::Screen::SetSleepTimeout(0);
    engine::Time::SetTimeScale(0.0f);
    engine::Application::SetTargetFrameRate(30);
    engine::Context& first = engine::Context::Current();
    {
        engine::ScopedContext second;
        EXPECT_EQ(&engine::Context::Current(), &second.context());
        EXPECT_EQ(engine::Screen::width(), 540);
        EXPECT_EQ(engine::Screen::height(), 960);
        EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(engine::Application::targetFrameRate(), -1);
        engine::Screen::SetSize(100, 200);
    }
    EXPECT_EQ(&engine::Context::Current(), &first);
    EXPECT_EQ(engine::Screen::width(), 960);
    EXPECT_EQ(engine::Screen::sleepTimeout(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

// Logs itself and then does what its script says for this frame.
struct Scripted : engine::Component {
    std::vector<int>* log = nullptr;
    int id = 0;
    std::function<void(int)> act;
    void Update() override {
        log->push_back(id);
        if (act) act(id);
    }
    void SetWanted(bool wanted) { SetUpdateWanted(wanted); }
};

// Thousands of components leaving and joining the Update pass, from outside it and from inside it
// (ahead of the pass and behind it), while others are destroyed and made: every frame the pass
// calls, in creation order, exactly those alive and wanted at the moment it gets to them.
TEST_F(WorldRegistry, TheUpdatePassFollowsEveryJoinAndLeaveInCreationOrder) {
    enum class Op { Sleep, Wake, Destroy };
    struct Action {
        Op op;
        int target;
    };
    std::mt19937 random(20261225);
    std::vector<Scripted*> components;
    std::vector<bool> alive, wanted;
    std::vector<std::vector<Action>> script;  // this frame's actions, by the id that takes them
    std::vector<int> log;
    const auto apply = [&](const Action& a, bool toEngine) {
        if (!alive[a.target]) return;
        if (a.op == Op::Destroy) {
            alive[a.target] = false;
            if (toEngine) engine::Destroy(components[a.target]->gameObject());
            return;
        }
        wanted[a.target] = a.op == Op::Wake;
        if (toEngine) components[a.target]->SetWanted(a.op == Op::Wake);
    };
    const auto make = [&] {
        auto* c = GameObject::Create("scripted")->AddComponent<Scripted>();
        c->id = static_cast<int>(components.size());
        c->log = &log;
        c->act = [&](int id) {
            for (const Action& a : script[id])
                apply(a, true);
        };
        components.push_back(c);
        alive.push_back(true);
        wanted.push_back(true);
    };
    for (int i = 0; i < 2000; ++i)
        make();
    const auto anyone = [&] {
        return static_cast<int>(std::uniform_int_distribution<size_t>(0, components.size() - 1)(random));
    };
    for (int frame = 0; frame < 60; ++frame) {
        // Between frames: some sleep or wake, a few are made.
        for (int i = 0; i < 200; ++i)
            apply({random() % 2 ? Op::Sleep : Op::Wake, anyone()}, true);
        for (int i = 0; i < 5; ++i)
            make();
        // In their Updates: some sleep or wake others or themselves, a few destroy one.
        script.assign(components.size(), {});
        for (int i = 0; i < 400; ++i) {
            const unsigned roll = random() % 20;
            script[anyone()].push_back({roll == 0 ? Op::Destroy : roll % 2 ? Op::Sleep : Op::Wake, anyone()});
        }
        std::vector<int> expected;
        {
            std::vector<bool> aliveAfter = alive, wantedAfter = wanted;
            std::swap(aliveAfter, alive);
            std::swap(wantedAfter, wanted);
            for (size_t id = 0; id < components.size(); ++id) {
                if (!alive[id] || !wanted[id]) continue;
                expected.push_back(static_cast<int>(id));
                for (const Action& a : script[id])
                    apply(a, false);
            }
            std::swap(aliveAfter, alive);
            std::swap(wantedAfter, wanted);
        }
        log.clear();
        RunFrames(1);
        ASSERT_EQ(log, expected) << "frame " << frame;
    }
}

// A scene unloaded from an Update takes its components off the pass wherever they are: already
// called, still to come, or just woken ahead of the pass.
struct Unloader : engine::Component {
    std::vector<std::string>* log = nullptr;
    engine::Scene* scene = nullptr;
    Sleeper* wakes = nullptr;
    void Update() override {
        log->push_back(gameObject()->name);
        if (wakes) std::exchange(wakes, nullptr)->Wake();
        if (scene) engine::World::Get().UnloadScene(*std::exchange(scene, nullptr));
    }
};

TEST_F(WorldRegistry, ASceneUnloadedMidPassLeavesItWhereverItsComponentsAre) {
    std::vector<std::string> log;
    engine::World& world = engine::World::Get();
    engine::Scene& level = world.CreateScene("level", 5);
    const auto sleeper = [&](const char* name, engine::Scene* scene) {
        world.SetBuildTarget(scene);
        auto* s = GameObject::Create(name)->AddComponent<Sleeper>();
        world.SetBuildTarget(nullptr);
        s->log = &log;
        return s;
    };
    sleeper("a", &level);
    world.SetBuildTarget(nullptr);
    auto* unloader = GameObject::Create("d")->AddComponent<Unloader>();
    unloader->log = &log;
    Sleeper* woken = sleeper("e", &level);
    sleeper("f", &level);
    sleeper("g", nullptr);
    RunFrames(1);
    woken->Sleep();
    RunFrames(1);
    unloader->wakes = woken;
    unloader->scene = &level;
    log.clear();
    RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "g", "d", "g"}));
}

}  // namespace
