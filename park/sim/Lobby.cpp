/*
 * Keeps the waiting visitors in a first-in, first-out list and shows its size against the capacity
 * on the billboard. Visitors enter on foot, invisibly or by the busload, and leave from the front
 * once they are hidden. Capacity is derived from the location's settings and the saved lobby
 * level, and worked out again on start, on enable and on each upgrade event.
 */
#include "park/sim/Lobby.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "park/sim/BalanceMath.h"
#include "park/sim/Customer.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"

void Lobby::Start() {
    if (auto* spawner = GetComponent<CustomerSpawner>()) locationSettings = spawner->locationSettings;
    SetLobbyCapacity();
}

void Lobby::OnEnable() {
    EventManager::StartListening(EventKind::UPGRADE_LOBBY_CAPACITY, this, &Lobby::SetLobbyCapacity);
    // Upgrades made while the lobby was disabled were not heard, so the capacity is brought up to
    // date here, provided the settings are already known.
    if (locationSettings) SetLobbyCapacity();
}

void Lobby::OnDisable() {
    EventManager::StopListening(EventKind::UPGRADE_LOBBY_CAPACITY, this, &Lobby::SetLobbyCapacity);
}

void Lobby::SetLobbyCapacity() {
    GameManager* manager = GameManager::Instance();
    if (!locationSettings || !manager) return;
    const auto& locations = manager->progress().locationProgressList;
    const int number = LocationNumber();
    // The number indexes the saved progress list; without an entry there, the old capacity stays.
    if (number < 0 || number >= static_cast<int>(locations.size())) return;
    lobbyCapacity = BalanceMath::CalculateLobbyCapacity(
        *locationSettings, locations[static_cast<size_t>(number)].lobbyCapacityLevel);
    lightCastsHardShadows = lobbyCapacity < kSoftShadowCapacity;
    UpdateBillboard();
}

// Null means either an empty lobby or a front visitor who is still walking in. In the second case
// the visitor moves to the back, so the count and the billboard stay the same.
Customer* Lobby::GetCustomerOutOfLobby() {
    if (customersInLobby.empty()) return nullptr;
    Customer* customer = customersInLobby.pop_front();
    // Still walking in: it waits its turn again at the back.
    if (customer->gameObject()->activeSelf()) {
        customersInLobby.push_back(customer);
        return nullptr;
    }
    customer->gameObject()->SetActive(true);
    UpdateBillboard();
    return customer;
}

void Lobby::PutCustomerInLobby(Customer* c) {
    if (!c || IsLobbyFull()) return;
    // The visitor joins the list as soon as the walk starts, not when it ends, so a place is taken
    // at once and the lobby can't overfill during the walk.
    const engine::Vector3 from = c->transform().position();
    c->WalkInAndHide(from + engine::Vector3(0.0f, 0.0f, kWalkInDistance), kWalkInSeconds);
    customersInLobby.push_back(c);
    UpdateBillboard();
}

void Lobby::PutCustomerInLobbyInvisibly(Customer* c) {
    if (!c || IsLobbyFull()) return;
    c->gameObject()->SetActive(false);
    customersInLobby.push_back(c);
    UpdateBillboard();
}

// Unlike the other two ways in, this one ignores the capacity: a bus of 5 arriving at 8/10 leaves
// 13/10, and IsLobbyFull stays true until the count drops below 10.
void Lobby::PutCustomersFromBus(const std::vector<Customer*>& list) {
    for (Customer* c : list) {
        if (!c) continue;
        c->gameObject()->SetActive(false);
        customersInLobby.push_back(c);
    }
    UpdateBillboard();
}

void Lobby::UpdateBillboard() {
    if (!billboardText) return;
    billboardText->text = std::to_string(customersInLobby.size());
    billboardText->text += '/';
    billboardText->text += std::to_string(lobbyCapacity);
}

int Lobby::LocationNumber() const {
    return locationSettings ? locationSettings->locationNumber : 0;
}
