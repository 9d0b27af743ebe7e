/*
 * Advances scaled and unscaled clocks each frame and turns scaled time into whole fixed steps,
 * during which DeltaTime gives the fixed length.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) {
    timeScale_ = std::max(0.0f, scale);
}

void Time::Reset() {
    deltaTime_ = frameDeltaTime_ = unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.0f;
    time_ = unscaledTime_ = fixedAccumulator_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(float unscaledDelta) {
    ++frameCount_;
    // Clamped before scaling, so a one-second stall adds a third of a second to unscaled time.
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
    frameDeltaTime_ = unscaledDeltaTime_ * timeScale_;
    deltaTime_ = frameDeltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += frameDeltaTime_;
    fixedAccumulator_ += frameDeltaTime_;
}

int Time::TakeDueFixedSteps() {
    // A little slack so that a frame of exactly one fixed step is not lost to rounding.
    const double step = fixedDeltaTime_;
    int steps = 0;
    // The remainder carries over: 0.05 accumulated at a step of 0.02 gives two steps and leaves
    // about 0.01.
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    deltaTime_ = fixedDeltaTime_;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
    deltaTime_ = frameDeltaTime_;
}

}  // namespace engine
