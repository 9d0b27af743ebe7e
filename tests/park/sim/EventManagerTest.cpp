/*
 * Tests the event bus through which park components tell each other about changes. Panels
 * subscribe when enabled and unsubscribe when disabled, a raise calls the listeners at once, and
 * each call adds a label to one shared list that the tests compare. The bus has to exist before a
 * panel is created, since the panel subscribes on becoming enabled. The later tests change
 * subscriptions during a raise, add a second bus, load a scene and remove the bus altogether.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "park/sim/EventManager.h"
#include "tests/TestWorld.h"

namespace {

// Written by the listeners in call order and shared by all tests here, so SetUp clears it.
std::vector<std::string> heard;

// A park panel: listens while enabled, as every park component does.
class Panel : public engine::Component {
  public:
    std::string label = "panel";
    void OnEnable() override { EventManager::StartListening(EventKind::LEVEL_UP, this, &Panel::OnLevelUp); }
    void OnDisable() override { EventManager::StopListening(EventKind::LEVEL_UP, this, &Panel::OnLevelUp); }
    void OnLevelUp() { heard.push_back(label); }
    // A second method on the same object, needed to show that a subscription is tied to the method
    // as well as the object.
    void OnOther() { heard.push_back(label + " other"); }
};

class EventBus : public TestWorld {
  protected:
    EventManager* bus = nullptr;

    // The base set-up comes first, because the bus is a game object and needs the world to live
    // in.
    void SetUp() override {
        TestWorld::SetUp();
        heard.clear();
        bus = MakeBus();
    }
    static EventManager* MakeBus() {
        engine::ActivationBatch batch;
        return engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    }
    static Panel* MakePanel(const std::string& label) {
        // The batch covers both creation and naming, so the label is set before the batch ends.
        engine::ActivationBatch batch;
        auto* panel = engine::GameObject::Create(label)->AddComponent<Panel>();
        panel->label = label;
        return panel;
    }
};

// Samples from across the enum: a kind inserted or removed in the middle shifts the values after
// it and fails here.
TEST_F(EventBus, KindsKeepTheirFixedValues) {
    EXPECT_EQ(static_cast<int>(EventKind::LEVEL_UP), 0);
    EXPECT_EQ(static_cast<int>(EventKind::LEVEL_UP_REWARD_TRIPLED), 18);
    EXPECT_EQ(static_cast<int>(EventKind::DRONE_AD_WATCHED), 30);
    EXPECT_EQ(static_cast<int>(EventKind::CLOSE_CASTLE_UPGRADES), 34);
    EXPECT_EQ(kEventKindNames.Name(EventKind::PROFIT_DOUBLED_30SECS_ENDED), "PROFIT_DOUBLED_30SECS_ENDED");
}

TEST_F(EventBus, ListenersRunInSubscriptionOrderBeforeTriggerReturns) {
    MakePanel("first");
    MakePanel("second");
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    // Checked with no frame in between, so a bus that queued its events would fail.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    heard.clear();
    EventManager::TriggerEvent(EventKind::UPGRADE_SPEED);  // nobody listens: nothing happens
    EXPECT_TRUE(heard.empty());
    // Raising a kind must not create an entry for it; only listening does.
    EXPECT_FALSE(bus->HasEntry(EventKind::UPGRADE_SPEED));
}

// The panel subscribed once when enabled, so the explicit call makes two. Calls follow the order
// of subscription: p, p, p other. Each StopListening takes away one matching pair, and a pair that
// was never added leaves the others alone. At the end only q, which subscribed itself, is left.
TEST_F(EventBus, ASubscriptionIsAnObjectAndMethodPairAndCountsEachTime) {
    Panel* panel = MakePanel("p");
    EventManager::StartListening(EventKind::LEVEL_UP, panel, &Panel::OnLevelUp);  // twice now
    EventManager::StartListening(EventKind::LEVEL_UP, panel, &Panel::OnOther);
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_EQ(heard, (std::vector<std::string>{"p", "p", "p other"}));

    heard.clear();
    EventManager::StopListening(EventKind::LEVEL_UP, panel, &Panel::OnLevelUp);  // removes one of the two
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_EQ(heard, (std::vector<std::string>{"p", "p other"}));

    heard.clear();
    Panel* other = MakePanel("q");
    EventManager::StopListening(EventKind::LEVEL_UP, other, &Panel::OnOther);  // never subscribed: no effect
    EventManager::StopListening(EventKind::LEVEL_UP, panel, &Panel::OnLevelUp);
    EventManager::StopListening(EventKind::LEVEL_UP, panel, &Panel::OnOther);
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_EQ(heard, (std::vector<std::string>{"q"}));
}

TEST_F(EventBus, AnEmptiedListStaysAndRaisingItDoesNothing) {
    Panel* panel = MakePanel("p");
    panel->SetEnabled(false);
    EXPECT_TRUE(bus->HasEntry(EventKind::LEVEL_UP));
    // An entry without listeners is a different state from no entry, and disabling the last panel
    // leads to the former.
    EXPECT_EQ(bus->ListenerCount(EventKind::LEVEL_UP), 0);
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(bus->HasEntry(EventKind::LEVEL_UP));
}

TEST_F(EventBus, ADisabledPanelHearsNothingUntilEnabledAgain) {
    Panel* panel = MakePanel("p");
    panel->SetEnabled(false);
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_TRUE(heard.empty());
    panel->SetEnabled(true);
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_EQ(heard, (std::vector<std::string>{"p"}));
}

// One listener disabling another mid-raise: the removed one is not called.
class Closer : public engine::Component {
  public:
    // Must be set before the event is raised, since Close uses it without a null check.
    Panel* victim = nullptr;
    void OnEnable() override { EventManager::StartListening(EventKind::LEVEL_UP, this, &Closer::Close); }
    void OnDisable() override { EventManager::StopListening(EventKind::LEVEL_UP, this, &Closer::Close); }
    void Close() {
        heard.push_back("closer");
        victim->SetEnabled(false);
        // Adds a listener while the list is being walked, so one raise meets both a removal and an
        // addition.
        MakeLate();
    }
    void MakeLate() {
        engine::ActivationBatch batch;
        engine::GameObject::Create("late")->AddComponent<Panel>()->label = "late";
    }
};

// The closer subscribes first, so the victim is still waiting when it is disabled and must be
// skipped. The late panel joins during the raise and must not be called by it either, which leaves
// "closer" as the only entry.
TEST_F(EventBus, ChangesDuringARaiseTakeEffectForTheNextOne) {
    Closer* closer = nullptr;
    {
        // The inner scope ends the batch before the victim is made, which fixes the order of the
        // two subscriptions.
        engine::ActivationBatch batch;
        closer = engine::GameObject::Create("closer")->AddComponent<Closer>();
    }
    closer->victim = MakePanel("victim");
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_EQ(heard, (std::vector<std::string>{"closer"}));
}

TEST_F(EventBus, ASecondBusRemovesItselfAndLeavesTheFirstUntouched) {
    MakePanel("p");
    EventManager* second = MakeBus();
    EXPECT_EQ(EventManager::Instance(), bus);
    // The surplus bus is gone only after a frame has run. From here on its pointer is compared but
    // not followed.
    RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<EventManager>().size(), 1u);
    EXPECT_NE(second, EventManager::Instance());
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_EQ(heard, (std::vector<std::string>{"p"}));
}

TEST_F(EventBus, TheBusSurvivesSceneLoads) {
    // The scene builds nothing, so a bus found after the load can only be the one that was there
    // before.
    engine::SceneManager::Register(5, "GameScene", [](engine::Scene&) {});
    MakePanel("p");
    engine::SceneManager::LoadSceneNow(5);
    RunFrames(1);
    EXPECT_EQ(EventManager::Instance(), bus);
}

TEST_F(EventBus, ListeningWithoutABusIsReported) {
    engine::Destroy(bus->gameObject());
    // A frame lets the destruction finish before the panel looks for a bus.
    RunFrames(1);
    engine::LogCapture log;
    MakePanel("orphan");
    EXPECT_EQ(log.Matching("EventManager: StartListening before the park's event bus exists").size(), 1u);
    // Raising without a bus is allowed and logs nothing that is checked here; only listening is
    // reported.
    EventManager::TriggerEvent(EventKind::LEVEL_UP);  // silent
    EXPECT_TRUE(heard.empty());
}

}  // namespace
