#pragma once

#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

// Plays every top-level tween once a frame, after LateUpdate, by the scaled
// or the unscaled frame duration. Its state belongs to its frame hook, so the
// end of its engine context (which drops the hooks) also drops every tween.
class TweenManager {
  public:
    // A tween added this frame moves by this frame's duration, unless it was
    // added by a tween callback while the tweens were being played.
    static void Add(const TweenPtr& tween);
    // Takes a tween out of the manager without killing it (a sequence adopts it).
    static void Detach(const Tween* tween);
    static void Update();

    // How many tweens were killed.
    static int KillAll(bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int PauseAll();
    static int PlayAll();
    static bool IsTweening(const Object* target);
    static int ActiveCount();

  private:
    struct State {
        std::vector<TweenPtr> tweens;
        std::vector<TweenPtr> added;
        bool updating = false;
    };
    static std::shared_ptr<State> Current();
    static std::shared_ptr<State> CurrentOrCreate();
    static void Run(State& state);
    static std::vector<TweenPtr> Snapshot();

    // The frame hook owns the state; the context keeps this handle to it.
    struct Handle {
        std::weak_ptr<State> state;
    };
    static std::weak_ptr<State>& Held() { return Context::Current().Get<Handle>().state; }
};

}  // namespace engine
