#pragma once

namespace engine {

// Engine time. Scaled time stops at time scale 0 (and with it fixed steps and
// scaled waits); unscaled time, frames and input go on.
class Time {
  public:
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    // Scaled and unscaled seconds since the engine started.
    static double Elapsed() { return time_; }
    static double UnscaledElapsed() { return unscaledTime_; }
    static int FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }

    // Loop side.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Fixed steps due this frame from the accumulated scaled time.
    static int TakeDueFixedSteps();

    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    static inline float deltaTime_ = 0.0f;
    static inline float frameDeltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double fixedAccumulator_ = 0.0;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
