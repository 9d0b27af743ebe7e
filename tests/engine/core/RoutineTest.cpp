/*
 * Checks coroutines and delayed calls owned by a component: when they start, which clock they wait
 * on and what ends them. Starting a routine runs its body up to the first wait, and later steps
 * come from the frames the base fixture runs. Each body leaves marks in its runner's trace, so a
 * step that must not happen shows as a missing entry. The last test gives routines to a scheduler
 * of its own and checks that their frames are freed with it.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

class Runner : public engine::Component {
  public:
    std::vector<std::string> trace;
    engine::RoutineId selfId = 0;

    engine::Routine Frames() {
        trace.push_back("frames start");
        co_await engine::NextFrame{};
        trace.push_back("frames next");
    }
    engine::Routine Scaled(double seconds) {
        co_await engine::Seconds{seconds};
        trace.push_back("scaled");
    }
    engine::Routine Realtime(double seconds) {
        co_await engine::RealtimeSeconds{seconds};
        trace.push_back("realtime");
    }
    engine::Routine StopsItself() {
        // This wait lets StartRoutine return and the test store the id before it is used; without
        // it selfId would still be 0.
        co_await engine::NextFrame{};
        // Stopping does not cut off the step that is running: the body goes on to its next wait
        // and is not resumed from there.
        StopRoutine(selfId);
        trace.push_back("after stop");
        co_await engine::NextFrame{};
        trace.push_back("never");
    }
    engine::Routine Forever() {
        while (true) {
            co_await engine::NextFrame{};
            trace.push_back("tick");
        }
    }
};

class Routines : public EngineTestWorld {
  protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineTestWorld::SetUp();
        runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    }
};

TEST_F(Routines, RunToTheFirstWaitAtOnceAndResumeNextFrame) {
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"frames start"}));
    RunFrames(1);
    EXPECT_EQ(runner->trace.back(), "frames next");
}

TEST_F(Routines, TimeScaleZeroStopsScaledWaitsAndFixedStepsOnly) {
    struct Fixed : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* fixed = engine::GameObject::Create("fixed")->AddComponent<Fixed>();
    runner->StartRoutine(runner->Scaled(0.5));
    runner->StartRoutine(runner->Realtime(0.5));
    engine::Time::SetTimeScale(0.0f);
    RunFrames(60);
    // Sixty frames make one second, so the real-time wait of 0.5 s ends even at time scale 0,
    // while the scaled one has made no progress.
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"realtime"}));
    EXPECT_EQ(fixed->steps, 0);

    engine::Time::SetTimeScale(1.0f);
    RunFrames(60);
    EXPECT_EQ(runner->trace.back(), "scaled");
    EXPECT_EQ(fixed->steps, 50);  // one second at 0.02 s a step
}

TEST_F(Routines, AStoppedRoutineNeverResumesEvenWhenItStopsItself) {
    runner->selfId = runner->StartRoutine(runner->StopsItself());
    RunFrames(5);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"after stop"}));
}

TEST_F(Routines, DeactivationEndsTheOwnersRoutines) {
    runner->StartRoutine(runner->Forever());
    RunFrames(2);
    runner->gameObject()->SetActive(false);
    RunFrames(3);
    runner->gameObject()->SetActive(true);
    RunFrames(3);
    // The two ticks are from before the deactivation. Activating the object again does not bring
    // the routine back.
    EXPECT_EQ(runner->trace.size(), 2u);
    // An id other than 0 shows that the reactivated owner can start new routines.
    EXPECT_EQ(runner->StartRoutine(runner->Forever()) != 0, true);
}

TEST_F(Routines, InvokesRunOnScaledTimeAndRepeat) {
    int once = 0, repeated = 0;
    runner->Invoke([&] { ++once; }, 1.0f);
    runner->InvokeRepeating([&] { ++repeated; }, 0.5f, 0.5f);
    // Repeats fall due at 0.5, 1.0, 1.5 and 2.0 seconds, four in all. The extra millisecond
    // carries the run past the last of them.
    RunSeconds(2.0 + 1e-3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    runner->CancelInvoke();
    RunSeconds(1.0);
    // Two more repeats would have come in this second without the cancel.
    EXPECT_EQ(repeated, 4);
}

}  // namespace

namespace {

// Counts how many of its frames are alive, through a local every frame holds.
struct FrameCounter {
    static inline int alive = 0;
    FrameCounter() { ++alive; }
    // A copy would not raise the count, but its destructor would still lower it, so copying is
    // ruled out.
    FrameCounter(const FrameCounter&) = delete;
    ~FrameCounter() { --alive; }
};

class Waiter : public engine::Component {
  public:
    engine::Routine WaitsForEver() {
        // Lives in the coroutine's frame. As the loop has no end, its destructor runs only when
        // the suspended frame is destroyed.
        FrameCounter held;
        while (true)
            co_await engine::Seconds{1000.0};
    }
};

class RoutineShutdown : public EngineTestWorld {};

TEST_F(RoutineShutdown, RoutinesStillSuspendedWhenTheSchedulerGoesAreDestroyed) {
    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    {
        // Declared in an inner scope so that it goes before the waiter that owns the routines, and
        // the count can be read afterwards.
        engine::RoutineScheduler scheduler;
        scheduler.Start(waiter, waiter->WaitsForEver());
        scheduler.Start(waiter, waiter->WaitsForEver());
        // Both bodies have already run to their first wait inside Start.
        EXPECT_EQ(FrameCounter::alive, 2);
    }
    EXPECT_EQ(FrameCounter::alive, 0);
}

}  // namespace
