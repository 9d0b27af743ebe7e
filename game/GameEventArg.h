/*
 * Passes one std::any by reference to its registered listeners, newest first. The event does not
 * check the value's type; each listener casts it, and an exception from one stops the raise before
 * older listeners are reached.
 */
#pragma once

#include <any>

#include "game/IGameEventListener.h"
#include "game/ListenerList.h"

namespace Korvane::GameEvents {

// An event asset raised with one value of any type.
class GameEventArg {
  public:
    void RegisterListener(IGameEventListener* listener) { listeners_.Register(listener); }
    void UnregisterListener(IGameEventListener* listener) { listeners_.Unregister(listener); }
    void Raise(const std::any& param) const {
        listeners_.ForEachNewestFirst([&](IGameEventListener* l) { l->OnEventRaised(param); });
    }
    const std::vector<IGameEventListener*>& listeners() const { return listeners_.Items(); }

  private:
    ListenerList<IGameEventListener> listeners_;
};

}  // namespace Korvane::GameEvents
