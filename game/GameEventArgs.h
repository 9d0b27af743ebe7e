/*
 * Hands an int to its registered int listeners, newest first. Their OnEventRaised takes a
 * std::any, so the int is wrapped at each call and arrives with exactly the type their cast
 * expects.
 */
#pragma once

#include "game/GameEventIntListener.h"
#include "game/ListenerList.h"

namespace Korvane::GameEvents {

// An event asset raised with an int.
class GameEventArgs {
  public:
    void RegisterListener(GameEventIntListener* listener) { listeners_.Register(listener); }
    void UnregisterListener(GameEventIntListener* listener) { listeners_.Unregister(listener); }
    void Raise(int param) const {
        listeners_.ForEachNewestFirst([&](GameEventIntListener* l) { l->OnEventRaised(param); });
    }
    const std::vector<GameEventIntListener*>& listeners() const { return listeners_.Items(); }

  private:
    ListenerList<GameEventIntListener> listeners_;
};

}  // namespace Korvane::GameEvents
