#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "park/sim/FifoList.h"

class Customer;
struct LocationSettings;
namespace engine {
class Text;
}

// The waiting room between the line and the slides. Visitors inside are
// hidden; the first in is the first to ride.
class Lobby : public engine::Component {
  public:
    static constexpr float kWalkInDistance = 2.0f;
    static constexpr float kWalkInSeconds = 1.0f;
    // From this capacity on the lobby light casts no shadows.
    static constexpr int kSoftShadowCapacity = 19;

    engine::Text* billboardText = nullptr;
    const LocationSettings* locationSettings = nullptr;
    int32_t lobbyCapacity = 0;
    FifoList<Customer*> customersInLobby;
    bool lightCastsHardShadows = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Customer* GetCustomerOutOfLobby();
    bool IsLobbyFull() const { return static_cast<int64_t>(customersInLobby.size()) >= lobbyCapacity; }
    void PutCustomerInLobby(Customer* c);
    void PutCustomerInLobbyInvisibly(Customer* c);
    void PutCustomersFromBus(const std::vector<Customer*>& list);
    void SetLobbyCapacity();

  private:
    void UpdateBillboard();
    int LocationNumber() const;
};
