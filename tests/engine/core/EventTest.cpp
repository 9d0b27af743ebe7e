/*
 * Checks what an event does when its handlers change the subscriptions, or raise it again, while a
 * raise is still running. Handlers append to a local vector, so one comparison covers both who was
 * called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

// A raise calls whoever was subscribed when it began and still is when their turn comes.
TEST(Event, HandlersMayChangeTheListWhileARaiseRuns) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Held outside the handler because an id is only known once Subscribe returns; the handler
    // captures them by reference and reads them during the raise.
    int second = 0, added = 0;
    int first = 0;
    first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Unsubscribe(first);   // itself
        event.Unsubscribe(second);  // one still to come
        added = event.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    // The third handler and the added one remain.
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_FALSE(event.IsSubscribed(first));
    EXPECT_TRUE(event.IsSubscribed(added));

    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "added 2"}));
}

TEST(Event, ANestedRaiseAndAClearFromAHandlerAreSafe) {
    engine::Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int v) {
        seen.push_back(v);
        // The inner raise runs to its end before the outer one goes on: 1, then 2 and 20, then 10.
        if (v == 1) event.Raise(2);
        if (v == 3) event.Clear();
    });
    event.Subscribe([&](int v) { seen.push_back(10 * v); });

    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
    seen.clear();
    event.Raise(3);
    // No 30 follows, as Clear also drops handlers whose turn had not come.
    EXPECT_EQ(seen, (std::vector<int>{3}));
    EXPECT_EQ(event.Count(), 0u);
    event.Raise(4);
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

}  // namespace
