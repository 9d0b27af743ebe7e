#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one time line. Append places at the end,
// Join beside the last appended entry, Insert at a time. Tweens given to a
// sequence leave the manager: the sequence plays them, with its own time
// mode. Everything happens in time order, entries at the same time in the
// order they were added. Sequences play forwards only: a Yoyo loop restarts
// and the ease is not used.
class Sequence : public Tween {
  public:
    Sequence() = default;

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

  protected:
    float LoopDuration() const override { return duration_; }
    void Render(float loopPosition) override;
    void ResetLoop() override;
    void OnKilled() override;
    bool CanPlayBackwards() const override { return false; }

  private:
    struct Entry {
        float start = 0.0f;
        TweenPtr tween;
        Callback callback;
        bool done = false;
    };
    void Add(float start, const TweenPtr& tween);
    void PlayTo(float position);

    std::vector<Entry> entries_;
    float duration_ = 0.0f;
    float lastAppendStart_ = 0.0f;
    float playedTo_ = 0.0f;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
