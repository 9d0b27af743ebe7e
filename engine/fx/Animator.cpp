/*
 * Runs a state machine over the states list: Update advances the current state's clock, takes at
 * most one transition, then lets the resulting state's motion pose the transform. State changes go
 * through Enter, which restarts the clock and bumps changes_. Update compares that counter with
 * looked_, so transition lists are scanned only after a parameter change, a state entry or at the
 * end of a non-looping state.
 */
#include "engine/fx/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::OnEnable() {
    // Enter is the only writer of current_ and never sets it back to -1, so enabling again resumes
    // the old state and time.
    if (current_ < 0 && !states.empty()) Enter(states.front().name);
}

void Animator::Update() {
    if (current_ < 0) return;
    const State* state = Current();
    stateTime_ += Time::DeltaTime() * speed;
    const bool atEnd = !state->loop && stateTime_ >= state->length;
    if (changes_ != looked_ || atEnd) {
        // Stored before the scan: if a transition enters a state, changes_ moves past looked_ and
        // the next frame examines the new state's transitions against parameters already set.
        looked_ = changes_;
        // One transition a frame, the any-state ones first.
        if (!TryTransitions(anyStateTransitions)) TryTransitions(state->transitions);
    }
    // Looked up again because a transition may have switched states; the new one is posed this
    // same frame, at time 0.
    if (const State* now = Current(); now->motion) now->motion(transform(), NormalizedTime());
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

void Animator::Play(const std::string& stateName) {
    Enter(stateName);
}

std::string_view Animator::CurrentStateName() const {
    return current_ < 0 ? std::string_view() : std::string_view(states[static_cast<size_t>(current_)].name);
}

float Animator::NormalizedTime() const {
    const State* state = Current();
    if (!state) return 0.0f;
    const float t = state->length > 0.0f ? stateTime_ / state->length : 1.0f;
    // Keeps the fraction: 2.5 seconds into a 2 second loop is 1.25, giving 0.25.
    if (state->loop) return t - static_cast<float>(static_cast<int>(t));
    return t < 1.0f ? t : 1.0f;
}

int Animator::EnteredCount(const std::string& stateName) const {
    for (size_t i = 0; i < states.size() && i < entered_.size(); ++i)
        if (states[i].name == stateName) return entered_[i];
    return 0;
}

const Animator::State* Animator::Current() const {
    return current_ < 0 ? nullptr : &states[static_cast<size_t>(current_)];
}

// Conditions that are given must all hold together.
bool Animator::Fires(const Transition& transition) const {
    if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger)) return false;
    if (!transition.intParameter.empty() && GetInteger(transition.intParameter) != transition.intValue)
        return false;
    if (transition.atEnd) {
        const State* state = Current();
        if (state->loop || stateTime_ < state->length) return false;
    }
    // A transition without conditions would fire every frame.
    return !transition.trigger.empty() || !transition.intParameter.empty() || transition.atEnd;
}

bool Animator::TryTransitions(const std::vector<Transition>& transitions) {
    for (const Transition& transition : transitions) {
        // Without a trigger to consume, an integer condition that stays true would re-enter the
        // current state each frame and hold its clock at zero.
        if (transition.to == CurrentStateName() && transition.trigger.empty()) continue;
        if (!Fires(transition)) continue;
        // Consumed, but the entry stays: the next SetTrigger of that name needs no new node.
        if (!transition.trigger.empty()) triggers_[transition.trigger] = false;
        Enter(transition.to);
        return true;
    }
    return false;
}

void Animator::Enter(const std::string& stateName) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != stateName) continue;
        current_ = static_cast<int>(i);
        stateTime_ = 0.0f;
        ++changes_;
        // Counted by index, sized with the states: entering a state allocates nothing.
        if (entered_.size() < states.size()) entered_.resize(states.size(), 0);
        ++entered_[i];
        return;
    }
    Log::Warning("Animator: no state named " + stateName + " on " + gameObject()->name);
}

}  // namespace engine
