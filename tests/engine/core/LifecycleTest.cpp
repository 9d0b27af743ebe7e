/*
 * Checks when components get their callbacks as objects are built, activated, disabled and
 * destroyed, and how lookups, handles and transforms behave meanwhile. Probe appends
 * "tag.Callback" to the shared calls list, and most tests compare that list, or search it, after a
 * step. MakeProbe() builds a probe inside an ActivationBatch, so its tag is set before the first
 * callback is logged. Tests clear the list midway to look at the later steps alone.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

// Outlives a single test, so the fixture's SetUp() empties it.
std::vector<std::string> calls;

class Probe : public engine::Component {
  public:
    std::string tag;
    int value = 0;
    // Stays -1 until Awake() runs, which tells "never woken" from "woken with the default value
    // 0".
    int seenValueInAwake = -1;
    void Awake() override {
        seenValueInAwake = value;
        calls.push_back(tag + ".Awake");
    }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// The batch closes as the function returns, after the tag is set, so under an active parent the
// caller already finds tag.Awake and tag.OnEnable in the log.
Probe* MakeProbe(const std::string& tag, engine::GameObject* parent = nullptr) {
    engine::ActivationBatch batch;
    auto* probe = engine::GameObject::Create(tag, parent)->AddComponent<Probe>();
    probe->tag = tag;
    return probe;
}

class Lifecycle : public EngineTestWorld {
  protected:
    void SetUp() override {
        EngineTestWorld::SetUp();
        calls.clear();
    }
};

TEST_F(Lifecycle, BatchDefersAwakeUntilEditorValuesAreSet) {
    Probe* probe = nullptr;
    {
        // The inner block decides the moment of waking: the log is still empty at its last line,
        // and Awake() runs at its closing brace, when value is already 42.
        engine::ActivationBatch batch;
        probe = engine::GameObject::Create("a")->AddComponent<Probe>();
        probe->tag = "a";
        probe->value = 42;
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(probe->seenValueInAwake, 42);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

// A builder that fails leaves its objects asleep: nothing half-built wakes up while the error is on
// its way out (an Awake that reads the same bad data would throw again, inside the unwinding).
TEST_F(Lifecycle, ABatchLeftByAnExceptionWakesNothing) {
    // Declared outside so that the block can fill it in. Two batches are open when the exception
    // leaves, so neither the inner nor the outer one may wake the probe while unwinding.
    Probe* probe = nullptr;
    EXPECT_THROW(
        {
            engine::ActivationBatch outer;
            engine::ActivationBatch inner;
            probe = engine::GameObject::Create("a")->AddComponent<Probe>();
            probe->tag = "a";
            throw std::runtime_error("bad data");
        },
        std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // The world goes on: the next batch wakes its own objects and not the abandoned ones.
    MakeProbe("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
}

class ThrowingAwake : public engine::Component {
  public:
    void Awake() override { throw std::runtime_error("bad value"); }
};

// An Awake that throws while a batch closes reaches the caller; the objects after it stay asleep.
TEST_F(Lifecycle, AnAwakeThatThrowsWhileTheBatchClosesReachesTheCaller) {
    // The exception comes out of the batch's destructor at the closing brace, which C++ allows
    // only if that destructor is declared noexcept(false); otherwise the program would terminate.
    // "bad" is created first, so it throws before "after" has its turn.
    EXPECT_THROW(
        {
            engine::ActivationBatch batch;
            engine::GameObject::Create("bad")->AddComponent<ThrowingAwake>();
            engine::GameObject::Create("after")->AddComponent<Probe>()->tag = "after";
        },
        std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

// Awake and OnEnable are logged by MakeProbe() itself; Start waits for the first frame and is not
// repeated in the second.
TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    MakeProbe("a");
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, ActiveFlagsFollowTheHierarchy) {
    Probe* parent = MakeProbe("p");
    Probe* child = MakeProbe("c", parent->gameObject());
    // Turns off the child's own flag, which is separate from its parent's state.
    child->gameObject()->SetActive(false);
    calls.clear();

    parent->gameObject()->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));  // the child was already inactive
    // The child's own flag is on again, but activeInHierarchy() also needs the parent to be
    // active. Only when the parent returns are both enabled, parent first.
    child->gameObject()->SetActive(true);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    calls.clear();
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, AnObjectFirstActivatedLaterWakesThen) {
    engine::GameObject* object = nullptr;
    {
        engine::ActivationBatch batch;
        object = engine::GameObject::Create("late");
        // Switched off before the component is added and before the batch closes, so the closing
        // batch finds an inactive object and leaves its Awake for the first activation.
        object->SetActive(false);
        object->AddComponent<Probe>()->tag = "late";
    }
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

// Destroying the parent takes the child with it. Between Destroy() and the end of the frame the
// handle still reads as present, yet lookups already pass over the whole subtree: the child is a
// Probe too and is not found either.
TEST_F(Lifecycle, DestroyIsDeferredAndHandlesReadAsAbsentAfterwards) {
    Probe* parent = MakeProbe("p");
    Probe* child = MakeProbe("c", parent->gameObject());
    engine::Ref<Probe> parentRef(parent), childRef(child);
    calls.clear();

    engine::Destroy(parent->gameObject());
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "c.OnDestroy"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p.OnDestroy"), calls.end());
    // The frame that removes the parent does not update it first.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 0);
}

TEST_F(Lifecycle, AParentsCallbacksStillReachItsChildrenWhenBothGo) {
    // Static because a local struct cannot use the function's ordinary variables, and because the
    // values are read after the watcher is gone.
    static std::string seenOnDisable, seenOnDestroy;
    struct Watcher : engine::Component {
        engine::GameObject* child = nullptr;
        void OnDisable() override { seenOnDisable = child->name; }
        // Reads through a plain pointer, so the child has to be alive still when its parent's
        // OnDestroy runs.
        void OnDestroy() override { seenOnDestroy = child->name; }
    };
    auto* parent = engine::GameObject::Create("parent");
    auto* watcher = parent->AddComponent<Watcher>();
    watcher->child = engine::GameObject::Create("kid", parent);
    MakeProbe("grandchild", watcher->child);
    engine::Destroy(parent);
    RunFrames(1);
    EXPECT_EQ(seenOnDisable, "kid");
    EXPECT_EQ(seenOnDestroy, "kid");
    // Watcher does not write to calls, so the list holds the grandchild's entries alone; its
    // OnDestroy arrived, two levels below the destroyed object, and came last.
    EXPECT_EQ(calls.back(), "grandchild.OnDestroy");
}

// The second SetEnabled(false) changes nothing and logs nothing. The probe is disabled during the
// frame, so neither Start nor Update appears, and enabling it again does not repeat Awake.
TEST_F(Lifecycle, DisablingAComponentCallsOnDisableButKeepsItsObject) {
    Probe* probe = MakeProbe("a");
    calls.clear();
    probe->SetEnabled(false);
    probe->SetEnabled(false);
    RunFrames(1);
    probe->SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

// With both active the one created first is returned; once it is inactive the search moves on to
// the second.
TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveObjects) {
    Probe* first = MakeProbe("first");
    Probe* second = MakeProbe("second");
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), second);
}

// The parent's 90 degree turn about y carries the child's (0, 0, 2) to (2, 0, 0), and its position
// adds (1, 0, 0), giving a world position of (3, 0, 0).
TEST_F(Lifecycle, TransformsComposeWithTheirParents) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child", parent);
    parent->transform().localPosition = engine::Vector3(1, 0, 0);
    parent->transform().localRotation = engine::Quaternion::Euler(0, 90, 0);
    child->transform().localPosition = engine::Vector3(0, 0, 2);
    const engine::Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 3.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    // Passing true keeps the world position, so without a parent the local x changes from 0 to 3.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().localPosition->x, 3.0f, 1e-5f);
}

}  // namespace
