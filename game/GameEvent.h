/*
 * Calls registered listeners, newest first, when raised without a value. Registering a listener
 * twice or removing an absent one throws, and the pointers are not owned, so a listener must
 * unregister before it dies.
 */
#pragma once

#include "game/GameEventListener.h"
#include "game/ListenerList.h"

namespace Korvane::GameEvents {

// An event asset without a value.
class GameEvent {
  public:
    void RegisterListener(GameEventListener* listener) { listeners_.Register(listener); }
    void UnregisterListener(GameEventListener* listener) { listeners_.Unregister(listener); }
    void Raise() const {
        listeners_.ForEachNewestFirst([](GameEventListener* l) { l->OnEventRaised(); });
    }
    const std::vector<GameEventListener*>& listeners() const { return listeners_.Items(); }

  private:
    ListenerList<GameEventListener> listeners_;
};

}  // namespace Korvane::GameEvents
