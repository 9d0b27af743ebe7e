/*
 * Rebuilds the castle mesh when one of the location's three upgrade levels has changed. The events
 * bring no levels along, so Refresh reads them from the location's record and compares them with
 * those of the last build.
 */
#include "park/sim/CastleLook.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/fx/MeshRenderer.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/ParkMeshes.h"

void CastleLook::OnEnable() {
    EventManager::StartListening(EventKind::UPGRADE_LOBBY_CAPACITY, this, &CastleLook::Refresh);
    EventManager::StartListening(EventKind::UPGRADE_QUEUE_CAPACITY, this, &CastleLook::Refresh);
    EventManager::StartListening(EventKind::UPGRADE_QUEUE_FREQUENCY, this, &CastleLook::Refresh);
    // Upgrades made while this was disabled were not heard, so the levels are compared at once.
    Refresh();
}

void CastleLook::OnDisable() {
    EventManager::StopListening(EventKind::UPGRADE_LOBBY_CAPACITY, this, &CastleLook::Refresh);
    EventManager::StopListening(EventKind::UPGRADE_QUEUE_CAPACITY, this, &CastleLook::Refresh);
    EventManager::StopListening(EventKind::UPGRADE_QUEUE_FREQUENCY, this, &CastleLook::Refresh);
}

void CastleLook::Refresh() {
    const LocationData* location = GameManager::ProgressOf(locationSettings);
    auto* renderer = GetComponent<engine::MeshRenderer>();
    // Without a record the castle is shown with level 1 for all three.
    const int lobby = location ? location->lobbyCapacityLevel : 1;
    const int queue = location ? location->queueCapacityLevel : 1;
    const int frequency = location ? location->customerFrequencyLevel : 1;
    // A missing mesh is built even if the levels match. Without a renderer the stored levels stay
    // untouched, so a later call still builds.
    if (!renderer || (renderer->mesh && lobby == lobby_ && queue == queue_ && frequency == frequency_))
        return;
    lobby_ = lobby;
    queue_ = queue;
    frequency_ = frequency;
    renderer->mesh = ParkMeshes::Castle(castle, lobby, queue, frequency);
}
