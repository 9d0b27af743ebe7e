/*
 * Runs the life of a tween: delay, start, loops, completion and kill. Advance and Complete both go
 * through Step, which turns elapsed time into a loop and a position in it for the subclass to
 * render. Callbacks may kill the tween, so killed_ is tested again after they run.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = loopType;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    target_ = target;
    targetCell_ = target ? target->AliveCell() : nullptr;
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

// A tween without a target counts as alive. Otherwise the shared cell is asked, so the object
// itself is not touched.
bool Tween::IsTargetAlive() const {
    return !targetCell_ || *targetCell_ != nullptr;
}

float Tween::Span() const {
    return delay_ + LoopDuration() * static_cast<float>(LoopCount());
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    // Completing a top-level tween already kills it through Finish; without this test onKill_
    // would run twice.
    if (killed_) return;
    killed_ = true;
    OnKilled();
    if (onKill_ && IsTargetAlive()) onKill_();
}

void Tween::Complete() {
    if (killed_ || completed_ || !Finite()) return;
    if (!IsTargetAlive()) return KillSilently();
    // Far enough to pass the delay and every loop; the step clamps at the end.
    Step(Span() + 1.0f);
}

void Tween::Advance(float dt) {
    if (killed_ || paused_ || completed_) return;
    if (!IsTargetAlive()) return KillSilently();
    Step(dt);
}

void Tween::Step(float dt) {
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay goes to the first loop: delay 0.5, elapsed 0.4 and a step of 0.2
        // leave 0.1 to play.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    if (!started_) {
        started_ = true;
        OnFirstStart();
        if (onStart_) onStart_();
        if (killed_) return;
    }
    const float loopDuration = LoopDuration();
    // Also keeps the division below from dividing by zero. The loops count as done together, with
    // one step callback.
    if (loopDuration <= 0.0f) {
        // Nothing to play out: one render at the end, then done.
        Render(0.0f);
        completedLoops_ = LoopCount();
        if (onUpdate_) onUpdate_();
        if (!killed_ && onStepComplete_) onStepComplete_();
        if (!killed_) Finish();
        return;
    }
    position_ += dt;
    const float total = loopDuration * static_cast<float>(LoopCount());
    if (Finite() && position_ >= total) position_ = total;
    const int loop = static_cast<int>(std::floor(position_ / loopDuration));
    // Loops passed in this step end in order, each with its step callback.
    while (completedLoops_ < loop && (!Finite() || completedLoops_ < LoopCount())) {
        RenderLoop(completedLoops_, loopDuration);
        ++completedLoops_;
        if (onStepComplete_) onStepComplete_();
        if (killed_) return;
        if (!Finite() || completedLoops_ < LoopCount()) ResetLoop();
    }
    const bool done = Finite() && completedLoops_ >= LoopCount();
    // When done, the last loop's end is already shown; rendering here would show the start of a
    // loop that does not exist.
    if (!done) RenderLoop(loop, position_ - static_cast<float>(loop) * loopDuration);
    if (onUpdate_) onUpdate_();
    if (!killed_ && done) Finish();
}

void Tween::RenderLoop(int loop, float local) {
    // Odd loops are mirrored: with a 2 s loop, local 0.5 renders 1.5.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1 && CanPlayBackwards())
        Render(LoopDuration() - local);
    else
        Render(local);
}

void Tween::Finish() {
    // Set before the callback, so a call to Complete from inside it returns at once.
    completed_ = true;
    if (onComplete_) onComplete_();
    // Inside a sequence the parent may still rewind it for its next loop.
    if (!parent_) Kill();
}

void Tween::KillSilently() {
    killed_ = true;
    OnKilled();
}

void Tween::Rewind() {
    // started_ stays true, so OnFirstStart and onStart_ do not run again, while the delay is
    // waited out anew.
    if (!started_) return;
    position_ = 0.0f;
    completedLoops_ = 0;
    completed_ = false;
    parentTime_ = 0.0f;
    delayElapsed_ = 0.0f;
    ResetLoop();
    Render(0.0f);
}

}  // namespace engine
