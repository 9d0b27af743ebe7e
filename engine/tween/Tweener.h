#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

// A tween of one value: it reads its start value when its delay is over and
// then applies the eased fraction (0 to 1, beyond for overshooting eases).
class Tweener : public Tween {
  public:
    Tweener(float duration, std::function<void()> captureStart, std::function<void(float)> apply)
        : duration_(duration > 0.0f ? duration : 0.0f),
          captureStart_(std::move(captureStart)),
          apply_(std::move(apply)) {}

  protected:
    float LoopDuration() const override { return duration_; }
    void OnFirstStart() override {
        if (captureStart_) captureStart_();
    }
    void Render(float loopPosition) override {
        const float fraction = duration_ > 0.0f ? loopPosition / duration_ : 1.0f;
        if (apply_) apply_(Easing::Evaluate(ease_, fraction));
    }

  private:
    float duration_;
    std::function<void()> captureStart_;
    std::function<void(float)> apply_;
};

}  // namespace engine
