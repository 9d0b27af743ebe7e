#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>

#include "engine/core/EngineSubsystems.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

int Screen::sleepTimeout = -1;

void Application::RunFrame(float unscaledDeltaSeconds) {
    World& world = World::Get();
    Time::BeginFrame(unscaledDeltaSeconds);

    // 1. input and application events
    EngineSubsystems::BeginFrame();
    DeliverApplicationEvents();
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
    RemoveHook(stage, key);
    hooks_.push_back(std::make_shared<const Hook>(Hook{stage, key, std::move(hook)}));
}

void Application::RemoveHook(FrameStage stage, const std::string& key) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(),
                                [&](const auto& h) { return h->stage == stage && h->key == key; }),
                 hooks_.end());
}

void Application::RunHooks(FrameStage stage) {
    // The hooks registered when the pass began, each run once.
    if (static_cast<int>(running_.size()) <= runDepth_) running_.emplace_back();
    const int depth = runDepth_++;
    running_[depth].clear();
    for (const auto& hook : hooks_)
        if (hook->stage == stage) running_[depth].push_back(hook);
    for (size_t i = 0; i < running_[depth].size(); ++i)
        running_[depth][i]->run();
    running_[depth].clear();
    --runDepth_;
}

void Application::QueueFocus(bool hasFocus) {
    queuedEvents_.push_back([hasFocus] {
        focused_ = hasFocus;
        World::Get().Broadcast([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
    });
}

void Application::QueuePause(bool paused) {
    queuedEvents_.push_back([paused] {
        World::Get().Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
        // A paused application may be killed without another word: save now.
        if (paused) EngineSubsystems::Save();
    });
}

void Application::DeliverApplicationEvents() {
    auto events = std::move(queuedEvents_);
    queuedEvents_.clear();
    for (auto& event : events)
        event();
}

void Application::Quit() {
    quitRequested_ = true;
}

void Application::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    World::Get().Broadcast([](Component& c) { c.OnApplicationQuit(); });
    EngineSubsystems::Save();
}

double Application::WallSeconds() {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Application::Reset() {
    hooks_.clear();
    running_.clear();
    runDepth_ = 0;
    queuedEvents_.clear();
    quitRequested_ = false;
    shutDown_ = false;
    focused_ = true;
    targetFrameRate_ = -1;
    qualityLevel_ = 0;
    visualsShown_ = true;
    wallClock_ = nullptr;
}

void ResetEngine() {
    World::Reset();
    SceneManager::Reset();
    Application::Reset();
    Time::Reset();
    Screen::Reset();
    EngineSubsystems::Reset();
}

}  // namespace engine
