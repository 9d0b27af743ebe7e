/*
 * Applies changes of a component's enabled flag and passes its routines and scheduled calls to the
 * World, naming the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Counted even when no callback follows, since passes that skip unchanged components rely on
    // it.
    ++Context::Current().changes().componentStates;
    // Before Awake, on an inactive object or with destruction pending, only the flag changes.
    if (!awoken_ || !gameObject_->activeInHierarchy() || destroyPending_) return;
    if (enabled && !enableCalled_) {
        // Set before OnEnable runs, so disabling the component from inside it still calls
        // OnDisable.
        enableCalled_ = true;
        World::Get().QueueStart(this);
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::ChangeUpdateWanted(bool wanted) {
    World::Get().SetUpdateWanted(this, wanted);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Like the engine this mimics, an inactive object cannot start routines.
    if (!gameObject_->activeInHierarchy() || destroyPending_) return 0;
    routinesStarted_ = true;
    return World::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId& id) {
    if (id != 0) World::Get().Routines().Stop(id);
    // Clearing the caller's id makes a second stop do nothing, as 0 means no routine.
    id = 0;
}

void Component::StopAllRoutines() {
    World::Get().Routines().StopAllOf(this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return id != 0 && World::Get().Routines().IsRunning(id);
}

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    // The -1.0 in the repeat place sets a single call apart from a repeating one.
    World::Get().AddInvoke(this, std::move(call), delaySeconds, -1.0);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
    World::Get().AddInvoke(this, std::move(call), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    World::Get().CancelInvokes(this);
}

}  // namespace engine
