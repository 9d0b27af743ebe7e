/*
 * Subscribes to an event while enabled, unpacks the int from the raised value and passes it to the
 * callbacks in order. Event must stay the same from enable to disable, since unregistering from
 * another asset throws.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/GameEventArg.h"

namespace Korvane::GameEvents {

class BadEventCast : public std::bad_cast {
  public:
    const char* what() const noexcept override {
        return "Specified cast is not valid: the event value is not an int";
    }
};

// Forwards an int event to its wired callbacks while enabled.
class GameEventIntListener : public engine::Component, public IGameEventListener {
  public:
    GameEventArg* Event = nullptr;
    std::vector<std::function<void(int)>> Response;

    void OnEnable() override {
        if (Event) Event->RegisterListener(this);
    }
    void OnDisable() override {
        if (Event) Event->UnregisterListener(this);
    }
    void OnEventRaised(const std::any& param) override {
        // The pointer form of any_cast yields null on a mismatch. The type must be exactly int: a
        // stored bool or long is refused.
        const int* value = std::any_cast<int>(&param);
        if (!value) throw BadEventCast();
        for (const auto& callback : Response)
            callback(*value);
    }
};

}  // namespace Korvane::GameEvents
