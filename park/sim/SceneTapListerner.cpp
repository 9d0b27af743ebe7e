/*
 * Turns a click on this component into the OPEN_CASTLE_MENU event.
 */
#include "park/sim/SceneTapListerner.h"

#include "park/sim/EventManager.h"

namespace Features::ScreenTap {

void SceneTapListerner::OnPointerClick() {
    EventManager::TriggerEvent(EventKind::OPEN_CASTLE_MENU);
}

}  // namespace Features::ScreenTap
