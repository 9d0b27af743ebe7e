#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    static bool IsQuitRequested() { return quitRequested_; }
    // Runs the quit notifications and final save; the runner calls it once before exit.
    static void Shutdown();
    static bool isFocused() { return focused_; }

    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int targetFrameRate() { return targetFrameRate_; }
    // Off when nothing shows the frames (a headless run): effects then skip work only a viewer
    // would see, and nothing a game decision reads.
    static void SetVisualsShown(bool shown) { visualsShown_ = shown; }
    static bool visualsShown() { return visualsShown_; }
    static void SetQualityLevel(int level) { qualityLevel_ = level; }
    static int qualityLevel() { return qualityLevel_; }

    // Seconds of wall time, for coalescing disk writes (never for game logic).
    static void SetWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }
    static double WallSeconds();

    static void Reset();

  private:
    struct Hook {
        FrameStage stage;
        std::string key;
        std::function<void()> run;
    };
    static void RunHooks(FrameStage stage);
    static void DeliverApplicationEvents();

    // Shared, so a pass holds the hooks it runs without copying them: a hook may replace or
    // remove hooks, including itself, while it runs.
    static inline std::vector<std::shared_ptr<const Hook>> hooks_;
    static inline std::vector<std::vector<std::shared_ptr<const Hook>>> running_;
    static inline int runDepth_ = 0;
    static inline std::vector<std::function<void()>> queuedEvents_;
    static inline bool quitRequested_ = false;
    static inline bool shutDown_ = false;
    static inline bool focused_ = true;
    static inline int targetFrameRate_ = -1;
    static inline int qualityLevel_ = 0;
    static inline bool visualsShown_ = true;
    static inline std::function<double()> wallClock_;
};

// Screen size in pixels; the window (or the headless runner) sets it.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    static int sleepTimeout;
    // The portrait size and the platform's sleep setting a new process starts with.
    static void Reset() {
        SetSize(540, 960);
        sleepTimeout = -1;
    }

  private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

// Clears every engine singleton: the object world, time, input, scenes, hooks.
void ResetEngine();

}  // namespace engine
