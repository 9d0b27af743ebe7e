#pragma once

#include <functional>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a game object, called by the engine through its
// lifecycle: Awake when its object first becomes active, OnEnable/OnDisable
// with its enabled flag and its object's active state, Start once before its
// first Update, OnDestroy when destroyed (deferred to the end of the frame).
// On a cache line of its own: the fields the physics and the frame passes read after the base's
// then share the fewest lines, the same in every run.
class alignas(64) Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    template <class T>
    T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyPending() const { return destroyPending_; }
    // Moves on whenever a component's enabled flag, an object's active state in the hierarchy or a
    // pending destruction may have changed, so a pass that skips unchanged components can tell.
    static unsigned StateChanges() { return Context::Current().changes().componentStates; }

    // Routines belong to this component: they end when its object is
    // deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId& id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // Scheduled calls on scaled time; they end when the component is destroyed.
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The empty defaults take their component off the pass that called them (so an
    // override never calls them).
    virtual void Update() { phases_ &= ~kUpdatePhase; }
    virtual void FixedUpdate() { phases_ &= ~kFixedUpdatePhase; }
    virtual void LateUpdate() { phases_ &= ~kLateUpdatePhase; }
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  protected:
    // Off the Update pass while it has nothing to do, back on once it has: an idle component
    // costs a frame nothing. Back on during a pass, it is reached there if it comes later in
    // creation order, as it would have been had it stayed on.
    void SetUpdateWanted(bool wanted) {
        if (((phases_ & kUpdatePhase) != 0) != wanted) ChangeUpdateWanted(wanted);
    }

  private:
    void ChangeUpdateWanted(bool wanted);

    friend class GameObject;
    friend class World;
    friend void Destroy(GameObject* object);
    friend void Destroy(Component* component);
    static constexpr unsigned kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool startQueued_ = false;
    bool routinesStarted_ = false;  // ever: a component that never started one owns none
    bool invoked_ = false;          // likewise for scheduled calls
    unsigned phases_ = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase;
    // On a pass's list (or about to join it), and of those the passes it is still joining.
    unsigned char listedPhases_ = 0;
    unsigned char joiningPhases_ = 0;
    size_t registryIndex_ = 0;
    size_t phaseIndex_[3] = {};
};

}  // namespace engine

// Component::GetComponent, transform and isActiveAndEnabled are defined in GameObject.h, which
// every user of them includes.
#include "engine/core/GameObject.h"
