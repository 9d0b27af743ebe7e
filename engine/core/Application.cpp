/*
 * Runs the frame and the application-wide events. RunFrame fixes the order of time, queued events,
 * component passes, hooks, scene loads, destroys and subsystem work. Focus and pause changes wait
 * in a queue until the next frame starts, whereas Quit only sets a flag. Shutdown, separate from
 * the frame, sends the quit notice and saves.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>

#include "engine/core/EngineSubsystems.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Application::RunFrame(float unscaledDeltaSeconds) {
    World& world = World::Get();
    Time::BeginFrame(unscaledDeltaSeconds);

    // 1. input and application events
    EngineSubsystems::BeginFrame();
    DeliverApplicationEvents();
    // Starts run here and again after the fixed steps, so a component enabled during a step can
    // still start before this frame's update.
    world.RunStart();

    // 2. fixed steps
    for (int steps = Time::TakeDueFixedSteps(); steps > 0; --steps) {
        Time::BeginFixedStep();
        world.RunFixedUpdate();
        RunHooks(FrameStage::AfterFixedUpdate);
        Time::EndFixedStep();
    }

    // 3. update, routines, scheduled calls
    world.RunStart();
    world.RunUpdate();
    world.Routines().ResumeDue();
    world.RunInvokes();
    RunHooks(FrameStage::AfterUpdate);

    // 4. late update, tweens, layout
    world.RunLateUpdate();
    RunHooks(FrameStage::AfterLateUpdate);

    // 5. loads, destroys, durable writes
    SceneManager::ProcessLoads();
    world.ProcessDestroys();
    RunHooks(FrameStage::EndOfFrame);
    EngineSubsystems::EndFrame(WallSeconds());

    // 6. present
    RunHooks(FrameStage::Present);
}

void Application::SetHook(FrameStage stage, const std::string& key, std::function<void()> hook) {
    // Removing first keeps one hook per stage and key. The new hook joins at the end, so replacing
    // one also moves it last in its stage.
    RemoveHook(stage, key);
    S().hooks.push_back(std::make_shared<const Hook>(Hook{stage, key, std::move(hook)}));
}

void Application::RemoveHook(FrameStage stage, const std::string& key) {
    auto& hooks = S().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(),
                               [&](const auto& h) { return h->stage == stage && h->key == key; }),
                hooks.end());
}

void Application::RunHooks(FrameStage stage) {
    // The hooks registered when the pass began, each run once.
    State& s = S();
    // A hook may begin another pass. Each depth has its own list, so the inner pass cannot clear
    // the one the outer pass is walking.
    if (static_cast<int>(s.running.size()) <= s.runDepth) s.running.emplace_back();
    const int depth = s.runDepth++;
    s.running[depth].clear();
    for (const auto& hook : s.hooks)
        if (hook->stage == stage) s.running[depth].push_back(hook);
    // The list is looked up by index each time, because a nested pass can grow running and move
    // the lists inside it.
    for (size_t i = 0; i < s.running[depth].size(); ++i)
        s.running[depth][i]->run();
    s.running[depth].clear();
    --s.runDepth;
}

void Application::QueueFocus(bool hasFocus) {
    S().queuedEvents.push_back([hasFocus] {
        // Set on delivery and before the broadcast, so components asking isFocused in their
        // handler get the new value.
        S().focused = hasFocus;
        World::Get().Broadcast([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
    });
}

void Application::QueuePause(bool paused) {
    S().queuedEvents.push_back([paused] {
        World::Get().Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
        // A paused application may be killed without another word: save now.
        if (paused) EngineSubsystems::Save();
    });
}

void Application::DeliverApplicationEvents() {
    // The queue is taken out whole, so an event queued by a handler waits for the next delivery
    // instead of growing the list being walked.
    auto events = std::move(S().queuedEvents);
    S().queuedEvents.clear();
    for (auto& event : events)
        event();
}

void Application::Quit() {
    S().quitRequested = true;
}

void Application::Shutdown() {
    if (S().shutDown) return;
    // Set before the broadcast, so a handler that calls Shutdown again returns at once.
    S().shutDown = true;
    World::Get().Broadcast([](Component& c) { c.OnApplicationQuit(); });
    EngineSubsystems::Save();
}

double Application::WallSeconds() {
    if (const auto& clock = S().wallClock) return clock();
    using namespace std::chrono;
    // The steady clock never runs backwards, but its zero is arbitrary: only differences between
    // readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
