/*
 * On every LOCATION_SWITCHED, activates the root whose index equals the current location number
 * and deactivates the others.
 */
#include "park/screens/LocationsManager.h"

#include "engine/core/GameObject.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"

void LocationsManager::OnEnable() {
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &LocationsManager::LocationSwitched);
}

void LocationsManager::OnDisable() {
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &LocationsManager::LocationSwitched);
}

void LocationsManager::LocationSwitched() {
    GameManager* manager = GameManager::Instance();
    // Without a GameManager location 0 is shown; a number that matches no index hides every root.
    const int current = manager ? manager->currentLocationNumber() : 0;
    for (size_t k = 0; k < locations.size(); ++k)
        if (locations[k]) locations[k]->SetActive(static_cast<int>(k) == current);
}
