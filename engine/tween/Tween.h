#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Sequence;

enum class LoopType { Restart, Yoyo };

// A timed animation driven by the tween manager once a frame, after
// LateUpdate. Settings are chained: Tweens::Move(...)->SetEase(...).SetDelay(...).
// A tween bound to a target dies with it, silently: no completion or kill
// callbacks run for a target that is gone. Finished top-level tweens are
// killed; tweens inside a sequence belong to the sequence.
class Tween {
  public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops -1 repeats for ever (inside a sequence it counts as once).
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Unscaled tweens go on while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(const Object* target);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // With complete, jumps to the end first (running the completion callbacks).
    void Kill(bool complete = false);
    // Jumps to the end; a tween that loops for ever cannot complete.
    void Complete();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsUnscaled() const { return unscaled_; }
    bool IsTargetAlive() const;
    const Object* Target() const { return target_; }
    Ease GetEase() const { return ease_; }
    // One loop, without the delay.
    float Duration() const { return LoopDuration(); }
    // Delay plus every loop (a tween that loops for ever counts one loop).
    float Span() const;
    // Seconds played past the delay, over all loops.
    float Elapsed() const { return position_; }

    // Manager and sequence side: moves the tween on by dt seconds.
    void Advance(float dt);

  protected:
    Tween() = default;
    virtual float LoopDuration() const = 0;
    // Once, when the delay is over: tweeners read their start values here.
    virtual void OnFirstStart() {}
    // Shows the state at a position within one loop, 0 to LoopDuration().
    virtual void Render(float loopPosition) = 0;
    // A new loop begins (restart loops).
    virtual void ResetLoop() {}
    virtual void OnKilled() {}
    virtual bool CanPlayBackwards() const { return true; }
    // Back to the beginning for a sequence that restarts; start values stay.
    void Rewind();

    Ease ease_ = Easing::kDefault;
    bool killed_ = false;

  private:
    friend class Sequence;
    void Step(float dt);
    void RenderLoop(int loop, float local);
    void Finish();
    void KillSilently();
    bool Finite() const { return loops_ >= 0 || parent_ != nullptr; }
    int LoopCount() const { return loops_ < 0 ? 1 : loops_; }

    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    float position_ = 0.0f;
    int completedLoops_ = 0;
    float parentTime_ = 0.0f;  // time given by the parent sequence so far
    const Sequence* parent_ = nullptr;
    const Object* target_ = nullptr;
    std::shared_ptr<Object*> targetCell_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
