#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform;

// A small state machine of animation states. Transitions fire on a trigger
// (consumed when it fires), on an integer parameter's value, or when a
// non-looping state has played through; a state's motion poses the object's
// transform from the state's normalised time each frame.
class Animator : public Component {
  public:
    struct Transition {
        std::string to;
        std::string trigger;       // fires when set; empty for none
        std::string intParameter;  // fires when it equals intValue; empty for none
        int intValue = 0;
        bool atEnd = false;  // fires when the state has played through
    };
    struct State {
        std::string name;
        float length = 1.0f;  // seconds
        bool loop = false;
        std::function<void(Transform&, float normalizedTime)> motion;
        std::vector<Transition> transitions;
    };

    // Editor values, set before the first Update: the first state is the default one.
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;
    float speed = 1.0f;

    void OnEnable() override;
    void Update() override;

    void SetTrigger(const std::string& name) {
        triggers_[name] = true;
        ++changes_;
    }
    void ResetTrigger(const std::string& name) {
        if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
        ++changes_;
    }
    bool IsTriggerSet(const std::string& name) const;
    void SetInteger(const std::string& name, int value) {
        integers_[name] = value;
        ++changes_;
    }
    int GetInteger(const std::string& name) const;
    void Play(const std::string& stateName);

    std::string_view CurrentStateName() const;
    float NormalizedTime() const;
    // How often each state was entered, for tests and diagnostics.
    int EnteredCount(const std::string& stateName) const;

  private:
    const State* Current() const;
    bool Fires(const Transition& transition) const;
    bool TryTransitions(const std::vector<Transition>& transitions);
    void Enter(const std::string& stateName);

    std::map<std::string, bool> triggers_;
    std::map<std::string, int> integers_;
    std::vector<int> entered_;  // per state index
    int current_ = -1;
    float stateTime_ = 0.0f;
    // Counts parameter changes and state entries. A transition reads nothing else but the state's
    // time at its end, so while neither has moved since the last look, none can fire.
    unsigned changes_ = 0;
    unsigned looked_ = ~0u;
};

}  // namespace engine
