/*
 * Advances engine time once per frame and meters scaled time out as fixed steps. BeginFrame banks
 * the frame's scaled delta, TakeDueFixedSteps withdraws whole steps from that bank, and
 * BeginFixedStep and EndFixedStep swap which delta DeltaTime reports.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) {
    S().timeScale = std::max(0.0f, scale);
}

void Time::BeginFrame(float unscaledDelta) {
    State& s = S();
    ++s.frameCount;
    s.unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
    s.frameDeltaTime = s.unscaledDeltaTime * s.timeScale;
    s.deltaTime = s.frameDeltaTime;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.frameDeltaTime;
    s.fixedAccumulator += s.frameDeltaTime;
}

int Time::TakeDueFixedSteps() {
    // A little slack so that a frame of exactly one fixed step is not lost to rounding.
    State& s = S();
    const double step = s.fixedDeltaTime;
    int steps = 0;
    // At a step of 0.02, a banked 0.05 gives two steps and leaves about 0.01 for the next frame.
    while (s.fixedAccumulator + 1e-7 >= step) {
        s.fixedAccumulator -= step;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() {
    State& s = S();
    s.inFixedStep = true;
    s.deltaTime = s.fixedDeltaTime;
}

void Time::EndFixedStep() {
    State& s = S();
    s.inFixedStep = false;
    s.deltaTime = s.frameDeltaTime;
}

}  // namespace engine
