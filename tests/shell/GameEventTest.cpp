/*
 * Checks the event objects that carry calls between game parts, first with bare listeners and then
 * with the listener components. An event keeps pointers to registered listeners and calls them
 * from the newest to the oldest when raised. Components register and unregister as they are
 * enabled, disabled or destroyed, and pass the value on to their response functions. Registering
 * twice or removing an absent listener is an error, so the components have to keep the two calls
 * paired.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/GameEvent.h"
#include "game/GameEventArg.h"
#include "game/GameEventArgs.h"
#include "tests/TestWorld.h"

namespace {

using namespace Korvane::GameEvents;

// Writes its name to a shared log when called, and can take itself off an event from inside that
// call. The log and the event are borrowed and must outlive it.
struct Recorder : IGameEventListener {
    std::string name;
    std::vector<std::string>* log;
    GameEventArg* removeFrom = nullptr;
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnEventRaised(const std::any&) override {
        log->push_back(name);
        if (removeFrom) removeFrom->UnregisterListener(this);
    }
};

TEST(GameEvents, NewestListenerHearsFirstAndSelfRemovalSkipsNobody) {
    std::vector<std::string> log;
    GameEventArg event;
    Recorder a("A", &log), b("B", &log), c("C", &log);
    event.RegisterListener(&a);
    event.RegisterListener(&b);
    event.RegisterListener(&c);
    b.removeFrom = &event;
    event.Raise(1);
    // Going from newest to oldest is what makes self-removal harmless to the others: when B
    // leaves, the listener that moves into its place is C, which has been called already, and A
    // keeps its position.
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A"}));
}

TEST(GameEvents, DuplicateAndMissingListenersFailAndLeaveTheListAlone) {
    std::vector<std::string> log;
    GameEventArg event;
    Recorder a("A", &log);
    event.RegisterListener(&a);
    try {
        event.RegisterListener(&a);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Duplicate key");
    }
    // One removal empties the list, which shows that the refused second registration added
    // nothing. The next removal then has nothing to find.
    event.UnregisterListener(&a);
    try {
        event.UnregisterListener(&a);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No listener to remove");
    }
    EXPECT_TRUE(event.listeners().empty());
}

class ListenerComponents : public TestWorld {};

TEST_F(ListenerComponents, IntListenerFollowsEnableStateAndChecksTheValueType) {
    GameEventArg event;
    std::vector<int> got;
    GameEventIntListener* listener = nullptr;
    {
        // Event and Response are filled in before the batch ends, because the components register
        // with their event on becoming active.
        engine::ActivationBatch batch;
        listener = engine::GameObject::Create("listener")->AddComponent<GameEventIntListener>();
        listener->Event = &event;
        listener->Response.push_back([&](int v) { got.push_back(v); });
        auto* other = engine::GameObject::Create("batched")->AddComponent<GameEventIntListener>();
        other->Event = &event;
        other->Response.push_back([&](int v) { got.push_back(v * 10); });
    }
    // The component is already enabled when the loop begins, so the first pass also covers
    // enabling twice. A second registration there would throw the duplicate error.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(listener->SetEnabled(true));
        EXPECT_NO_THROW(listener->SetEnabled(false));
    }
    // Enabling again registers this listener anew, behind the batched one, so it is now the newest
    // although it was created first.
    listener->SetEnabled(true);
    event.Raise(4);
    EXPECT_EQ(got, (std::vector<int>{4, 40}));  // newest registration first
    // The int listener casts the value it receives; for a string the cast fails, and the exception
    // leaves Raise and reaches the caller.
    EXPECT_THROW(event.Raise(std::string("four")), std::bad_cast);

    engine::Destroy(listener->gameObject());
    RunFrames(1);
    // Destroying the object removed its listener, which leaves the batched one. Without that the
    // event would hold a pointer to a dead component.
    EXPECT_EQ(event.listeners().size(), 1u);
}

TEST_F(ListenerComponents, ValueLessAndIntEventsCallTheirListeners) {
    GameEvent plain;
    GameEventArgs ints;
    int plainCalls = 0;
    std::vector<int> intCalls;
    auto* object = engine::GameObject::Create("listeners");
    {
        engine::ActivationBatch batch;
        auto* listener = object->AddComponent<GameEventListener>();
        listener->Event = &plain;
        listener->Response.push_back([&] { ++plainCalls; });
    }
    GameEventArg unused;
    auto* intListener = object->AddComponent<GameEventIntListener>();
    intListener->Response.push_back([&](int v) { intCalls.push_back(v); });
    // This component has no Event of its own and is registered by hand, so the call it gets comes
    // through GameEventArgs.
    ints.RegisterListener(intListener);
    plain.Raise();
    ints.Raise(9);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(intCalls, (std::vector<int>{9}));
    // Switching off the whole object must unregister the component as well, so the next raise
    // leaves the count at 1.
    object->SetActive(false);
    plain.Raise();
    EXPECT_EQ(plainCalls, 1);
}

}  // namespace
