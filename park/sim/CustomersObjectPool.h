#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "park/sim/FifoList.h"

class Customer;
namespace engine {
class GameObject;
}

// Recycles the park's visitors, coin labels and splashes: a few are made up
// front, and given-back ones are reused first in, first out.
class CustomersObjectPool : public engine::Component {
  public:
    static constexpr int kInitialCount = 10;

    // Editor values: templates (inactive prefab objects).
    std::vector<const engine::GameObject*> customerTemplates;
    const engine::GameObject* coinTemplate = nullptr;
    const engine::GameObject* splashTemplate = nullptr;

    FifoList<Customer*> customerPool;
    FifoList<engine::GameObject*> coinPool;
    FifoList<engine::GameObject*> splashesPool;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Customer* GetCustomer();
    void ReturnToPool(Customer* customer);
    engine::GameObject* GetCoin();
    void ReturnCoinToPool(engine::GameObject* coin);
    engine::GameObject* GetSplash();
    void ReturnSplashToPool(engine::GameObject* splash);

    // Visitors handed out and not yet given back.
    int32_t CurSpawnCount() const { return curSpawnCount_; }
    const std::vector<Customer*>& HandedOut() const { return handedOut_; }

  private:
    // The visitors' own park events, heard once here for all of them: a bus
    // listener per visitor would cost a subscription every time one is shown.
    void StartSpeedParticles();
    void StopSpeedParticles();
    void NewSlidePackUnlocked();

    Customer* CreateCustomer();
    engine::GameObject* Create(const engine::GameObject* original);
    void Populate();

    int32_t curSpawnCount_ = 0;
    bool populated_ = false;
    std::vector<Customer*> handedOut_;
    std::vector<Customer*> scratch_;
};
