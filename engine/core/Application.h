#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

// Where an engine facility hooks into the frame.
enum class FrameStage {
    AfterFixedUpdate,  // physics step, contact and trigger delivery
    AfterUpdate,       // navigation agents move
    AfterLateUpdate,   // tweens, interface layout
    EndOfFrame,        // after loads and destroys
    Present,           // the renderer reads the scene graph
};

// The frame loop and application-level state: focus, pause, quit, frame rate.
class Application {
  public:
    // One frame of the loop, with the given unscaled frame duration in seconds.
    static void RunFrame(float unscaledDeltaSeconds);

    // Registers a facility's per-frame work; a key registered again replaces the old hook.
    static void SetHook(FrameStage stage, const std::string& key, std::function<void()> hook);
    static void RemoveHook(FrameStage stage, const std::string& key);

    // Delivered to every component at the start of the next frame.
    static void QueueFocus(bool hasFocus);
    static void QueuePause(bool paused);
    static void Quit();
    static bool IsQuitRequested() { return S().quitRequested; }
    // Runs the quit notifications and final save; the runner calls it once before exit.
    static void Shutdown();
    static bool isFocused() { return S().focused; }

    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
    static int targetFrameRate() { return S().targetFrameRate; }
    // Off when nothing shows the frames (a headless run): effects then skip work only a viewer
    // would see, and nothing a game decision reads.
    static void SetVisualsShown(bool shown) { S().visualsShown = shown; }
    static bool visualsShown() { return S().visualsShown; }
    static void SetQualityLevel(int level) { S().qualityLevel = level; }
    static int qualityLevel() { return S().qualityLevel; }

    // Seconds of wall time, for coalescing disk writes (never for game logic).
    static void SetWallClock(std::function<double()> clock) { S().wallClock = std::move(clock); }
    static double WallSeconds();

  private:
    struct Hook {
        FrameStage stage;
        std::string key;
        std::function<void()> run;
    };
    static void RunHooks(FrameStage stage);
    static void DeliverApplicationEvents();

    struct State {
        // Shared, so a pass holds the hooks it runs without copying them: a hook may replace or
        // remove hooks, including itself, while it runs.
        std::vector<std::shared_ptr<const Hook>> hooks;
        std::vector<std::vector<std::shared_ptr<const Hook>>> running;
        int runDepth = 0;
        std::vector<std::function<void()>> queuedEvents;
        bool quitRequested = false;
        bool shutDown = false;
        bool focused = true;
        int targetFrameRate = -1;
        int qualityLevel = 0;
        bool visualsShown = true;
        std::function<double()> wallClock;
    };
    static State& S() { return Current<State>(); }
};

// Screen size in pixels; the window (or the headless runner) sets it.
class Screen {
  public:
    static int width() { return S().width; }
    static int height() { return S().height; }
    static void SetSize(int width, int height) {
        S().width = width;
        S().height = height;
    }
    // The platform's sleep setting (-1: the system's own).
    static int sleepTimeout() { return S().sleepTimeout; }
    static void SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }

  private:
    // The portrait size a new game starts with.
    struct State {
        int width = 540;
        int height = 960;
        int sleepTimeout = -1;
    };
    static State& S() { return Current<State>(); }
};

}  // namespace engine
