#pragma once

#include "engine/core/Context.h"

namespace engine {

// Engine time. Scaled time stops at time scale 0 (and with it fixed steps and
// scaled waits); unscaled time, frames and input go on.
class Time {
  public:
    static float DeltaTime() { return S().deltaTime; }
    static float UnscaledDeltaTime() { return S().unscaledDeltaTime; }
    static float FixedDeltaTime() { return S().fixedDeltaTime; }
    static float TimeScale() { return S().timeScale; }
    static void SetTimeScale(float scale);
    // Scaled and unscaled seconds since the engine started.
    static double Elapsed() { return S().time; }
    static double UnscaledElapsed() { return S().unscaledTime; }
    static int FrameCount() { return S().frameCount; }
    static bool InFixedStep() { return S().inFixedStep; }

    // Loop side.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Fixed steps due this frame from the accumulated scaled time.
    static int TakeDueFixedSteps();

    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    struct State {
        float deltaTime = 0.0f;
        float frameDeltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedAccumulator = 0.0;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    static State& S() { return Current<State>(); }
};

}  // namespace engine
