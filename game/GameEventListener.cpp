/*
 * Ties registration to the enabled state; swapping Event while enabled makes the disable throw.
 */
#include "game/GameEventListener.h"

#include "game/GameEvent.h"

namespace Korvane::GameEvents {

void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}

}  // namespace Korvane::GameEvents
