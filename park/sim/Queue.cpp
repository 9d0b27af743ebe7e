/*
 * Keeps the line of visitors in front of the lobby, with the front of customersQueue as the one
 * nearest the entrance. Visitors join when the timer reaches customerFrequency, when a
 * CUSTOMER_HIT_POOL event comes, or in a batch when a bus arrives. Update hands at most one
 * visitor a frame to the lobby, once the front one has arrived and there is room. A place in line
 * follows from the index alone, so a change to the list is followed by SetDestinations and
 * UpdateBillboard.
 */
#include "park/sim/Queue.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "park/sim/BalanceMath.h"
#include "park/sim/Customer.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/CustomersObjectPool.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/Lobby.h"

void Queue::Start() {
    // The settings must be in place before the two calls below, which look up the location's
    // progress with them.
    if (auto* spawner = GetComponent<CustomerSpawner>()) locationSettings = spawner->locationSettings;
    if (!lobby) lobby = GetComponent<Lobby>();
    timer = 0.0f;
    customersQueue.clear();
    SetSpawnPeriod();
    SetQueueCapacity();
}

void Queue::OnEnable() {
    EventManager::StartListening(EventKind::UPGRADE_QUEUE_CAPACITY, this, &Queue::SetQueueCapacity);
    EventManager::StartListening(EventKind::UPGRADE_QUEUE_FREQUENCY, this, &Queue::SetSpawnPeriod);
    EventManager::StartListening(EventKind::CUSTOMER_HIT_POOL, this, &Queue::SpawnCustomer);
    EventManager::StartListening(EventKind::CUSTOMER_BUS_ARRIVED, this, &Queue::BusBoost);
}

void Queue::OnDisable() {
    EventManager::StopListening(EventKind::UPGRADE_QUEUE_CAPACITY, this, &Queue::SetQueueCapacity);
    EventManager::StopListening(EventKind::UPGRADE_QUEUE_FREQUENCY, this, &Queue::SetSpawnPeriod);
    EventManager::StopListening(EventKind::CUSTOMER_HIT_POOL, this, &Queue::SpawnCustomer);
    EventManager::StopListening(EventKind::CUSTOMER_BUS_ARRIVED, this, &Queue::BusBoost);
}

void Queue::Update() {
    timer += engine::Time::DeltaTime();
    if (timer >= customerFrequency) SpawnCustomer();
    if (!customersQueue.empty() && customersQueue.front()->destinationReached && lobby &&
        !lobby->IsLobbyFull())
        MoveCustomerToLobby();
}

// Without a progress record the previous period stays in force.
void Queue::SetSpawnPeriod() {
    if (const LocationData* location = GameManager::ProgressOf(locationSettings))
        customerFrequency =
            BalanceMath::CalculateCustomerFrequency(*locationSettings, location->customerFrequencyLevel);
}

void Queue::SetQueueCapacity() {
    if (const LocationData* location = GameManager::ProgressOf(locationSettings))
        queueCapacity = BalanceMath::CalculateQueueCapacity(*locationSettings, location->queueCapacityLevel);
    UpdateBillboard();
}

void Queue::SpawnCustomer() {
    if (!objectPool || !lobby) return;
    // A full shorter line also returns with the timer unreset, so the next visitor comes on the
    // first frame a place is free.
    if (static_cast<int64_t>(customersQueue.size()) >= queueCapacity) {
        // A full long line sends arrivals straight in; the timer is left as it is,
        // so one visitor a frame goes in while the lobby has room.
        if (queueCapacity < kOverflowCapacity || lobby->IsLobbyFull()) return;
        Customer* customer = objectPool->GetCustomer();
        if (!customer) return;
        customer->ActivateAgent(false);
        lobby->PutCustomerInLobbyInvisibly(customer);
        return;
    }
    // Restarted before the pool is asked, so an empty pool means waiting another whole period. A
    // spawn raised by an event restarts the period too.
    timer = 0.0f;
    Customer* customer = objectPool->GetCustomer();
    if (!customer) return;
    customersQueue.push_back(customer);
    customer->ActivateAgent(true);
    if (spawnPoint) customer->WarpAgent(spawnPoint->position());
    SetDestinations();
    UpdateBillboard();
}

// Each pass takes up to two visitors from the pool, one riding straight to the lobby and one
// joining the line. Capacity isn't checked here, so the line can grow past queueCapacity, and
// SpawnCustomer then counts it as full.
void Queue::BusBoost() {
    if (!objectPool || !lobby) return;
    bus_.clear();
    for (int i = 0; i < kBusVisitors; ++i) {
        if (Customer* rider = objectPool->GetCustomer()) {
            rider->ActivateAgent(false);
            bus_.push_back(rider);
        }
        if (Customer* walker = objectPool->GetCustomer()) {
            customersQueue.push_back(walker);
            walker->ActivateAgent(true);
            if (spawnPoint) walker->WarpAgent(spawnPoint->position());
        }
    }
    lobby->PutCustomersFromBus(bus_);
    bus_.clear();
    SetDestinations();
    UpdateBillboard();
}

engine::Vector3 Queue::PlaceInLine(int index) const {
    return PlaceInLine(lobbyEntrance ? lobbyEntrance->position() : transform().position(), index);
}

// The line runs towards -z one unit apart, then turns towards -x. Index 0 stands on the entrance,
// index kStraightPlaces - 1 is the corner, and index kStraightPlaces stands one unit to the side
// of it at the same z.
engine::Vector3 Queue::PlaceInLine(const engine::Vector3& e, int index) {
    if (index < kStraightPlaces) return {e.x, e.y, e.z - static_cast<float>(index)};
    return {e.x - static_cast<float>(index - (kStraightPlaces - 1)), e.y, e.z - (kStraightPlaces - 1)};
}

void Queue::SetDestinations() {
    for (size_t i = 0; i < customersQueue.size(); ++i)
        customersQueue[i]->SetDestination(PlaceInLine(static_cast<int>(i)));
}

void Queue::MoveCustomerToLobby() {
    Customer* customer = customersQueue.front();
    // Everyone behind moves up one index here, which is why the destinations are set again below.
    customersQueue.erase(customersQueue.begin());
    customer->ActivateAgent(false);
    UpdateBillboard();
    lobby->PutCustomerInLobby(customer);
    SetDestinations();
}

void Queue::UpdateBillboard() {
    if (!billboardText) return;
    billboardText->text = std::to_string(customersQueue.size());
    billboardText->text += '/';
    billboardText->text += std::to_string(queueCapacity);
}
