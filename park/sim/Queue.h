#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class Customer;
class CustomersObjectPool;
class Lobby;
struct LocationSettings;
namespace engine {
class Text;
class Transform;
}  // namespace engine

// Arrivals and the line in front of the lobby. The line runs four units
// straight back from the entrance and then turns sideways, one unit per visitor.
class Queue : public engine::Component {
  public:
    static constexpr int kStraightPlaces = 5;
    // From this line capacity on, arrivals at a full line go straight into the lobby.
    static constexpr int kOverflowCapacity = 24;
    static constexpr int kBusVisitors = 25;

    CustomersObjectPool* objectPool = nullptr;
    engine::Transform* lobbyEntrance = nullptr;
    engine::Transform* spawnPoint = nullptr;
    engine::Text* billboardText = nullptr;
    Lobby* lobby = nullptr;
    const LocationSettings* locationSettings = nullptr;
    std::vector<Customer*> customersQueue;
    float timer = 0.0f;
    float customerFrequency = 1.0f;
    int32_t queueCapacity = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SpawnCustomer();
    void SetSpawnPeriod();
    void SetQueueCapacity();
    void BusBoost();
    // The place of the visitor at line index i.
    engine::Vector3 PlaceInLine(int index) const;
    // The line runs straight back from the entrance, then turns sideways.
    static engine::Vector3 PlaceInLine(const engine::Vector3& entrance, int index);

  private:
    void SetDestinations();
    void MoveCustomerToLobby();
    void UpdateBillboard();

    std::vector<Customer*> bus_;
};
