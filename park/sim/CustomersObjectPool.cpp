/*
 * Lends out visitors, coin labels and splashes and takes them back for reuse, making a new one
 * whenever the matching list is empty. Visitors that are out are also kept in handedOut_, and each
 * one remembers its own place there, so a return needs no search. Park events that concern
 * visitors arrive here once and are passed on to those in that list. The lists are filled by Start
 * or by the first request, whichever comes first.
 */
#include "park/sim/CustomersObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "park/sim/Customer.h"
#include "park/sim/EventManager.h"

void CustomersObjectPool::Start() {
    Populate();
}

void CustomersObjectPool::OnEnable() {
    EventManager::StartListening(EventKind::START_BOOST, this, &CustomersObjectPool::StartSpeedParticles);
    EventManager::StartListening(EventKind::STOP_BOOST, this, &CustomersObjectPool::StopSpeedParticles);
    EventManager::StartListening(EventKind::NEW_SLIDE_PACK, this, &CustomersObjectPool::NewSlidePackUnlocked);
}

// Has to mirror OnEnable pair by pair, or a disabled pool would go on hearing events.
void CustomersObjectPool::OnDisable() {
    EventManager::StopListening(EventKind::START_BOOST, this, &CustomersObjectPool::StartSpeedParticles);
    EventManager::StopListening(EventKind::STOP_BOOST, this, &CustomersObjectPool::StopSpeedParticles);
    EventManager::StopListening(EventKind::NEW_SLIDE_PACK, this, &CustomersObjectPool::NewSlidePackUnlocked);
}

void CustomersObjectPool::Populate() {
    if (populated_) return;
    // Set before anything is made, so a request that arrives during the filling does not start a
    // second one.
    populated_ = true;
    for (int i = 0; i < kInitialCount; ++i) {
        Customer* customer = CreateCustomer();
        // Without a visitor to make, the filling stops here, but coins and splashes are still made
        // below.
        if (!customer) break;
        customer->gameObject()->SetActive(false);
        customerPool.push_back(customer);
    }
    for (int i = 0; i < kInitialCount; ++i) {
        if (engine::GameObject* coin = Create(coinTemplate)) {
            coin->SetActive(false);
            coinPool.push_back(coin);
        }
        if (engine::GameObject* splash = Create(splashTemplate)) {
            splash->SetActive(false);
            splashesPool.push_back(splash);
        }
    }
}

// Can return null, and then nothing is counted or listed.
Customer* CustomersObjectPool::GetCustomer() {
    Populate();
    Customer* customer = nullptr;
    if (customerPool.empty()) {
        customer = CreateCustomer();
    } else {
        customer = customerPool.pop_front();
        customer->gameObject()->SetActive(true);
    }
    if (!customer) return nullptr;
    ++curSpawnCount_;
    // The size before the push is the new visitor's place: with three out, it gets index 3.
    customer->handedOutIndex_ = static_cast<int>(handedOut_.size());
    handedOut_.push_back(customer);
    return customer;
}

// Fills the gap with the last visitor in the list. With A, B, C, D out, returning B moves D to
// index 1 and shortens the list to A, D, C. A visitor that is not out has index -1, so returning
// it twice does nothing.
void CustomersObjectPool::ReturnToPool(Customer* customer) {
    if (!customer || customer->handedOutIndex_ < 0) return;
    --curSpawnCount_;
    const int index = customer->handedOutIndex_;
    handedOut_[static_cast<size_t>(index)] = handedOut_.back();
    handedOut_[static_cast<size_t>(index)]->handedOutIndex_ = index;
    handedOut_.pop_back();
    // Must come after the move above: when the last visitor is the one returned, that move writes
    // its own index back into it.
    customer->handedOutIndex_ = -1;
    customer->gameObject()->SetActive(false);
    customerPool.push_back(customer);
}

engine::GameObject* CustomersObjectPool::GetCoin() {
    Populate();
    if (coinPool.empty()) return Create(coinTemplate);
    engine::GameObject* coin = coinPool.pop_front();
    coin->SetActive(true);
    return coin;
}

// Coins carry no mark of being out, so each must be returned once. A second return would list it
// twice and lend it to two users.
void CustomersObjectPool::ReturnCoinToPool(engine::GameObject* coin) {
    if (!coin) return;
    coin->SetActive(false);
    coinPool.push_back(coin);
}

engine::GameObject* CustomersObjectPool::GetSplash() {
    Populate();
    if (splashesPool.empty()) return Create(splashTemplate);
    engine::GameObject* splash = splashesPool.pop_front();
    splash->SetActive(true);
    return splash;
}

void CustomersObjectPool::ReturnSplashToPool(engine::GameObject* splash) {
    if (!splash) return;
    splash->SetActive(false);
    splashesPool.push_back(splash);
}

// The look is drawn at random only when a visitor is made; a reused one keeps the look it has.
Customer* CustomersObjectPool::CreateCustomer() {
    if (customerTemplates.empty()) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(customerTemplates.size()));
    engine::GameObject* object = Create(customerTemplates[static_cast<size_t>(pick)]);
    Customer* customer = object ? object->GetComponent<Customer>() : nullptr;
    if (customer) customer->pool = this;
    return customer;
}

engine::GameObject* CustomersObjectPool::Create(const engine::GameObject* original) {
    return original ? engine::Instantiate(original, gameObject()) : nullptr;
}

// Visitors waiting in the pool are not told. The loop walks the live list, so what it calls must
// not return a visitor to the pool.
void CustomersObjectPool::StartSpeedParticles() {
    for (Customer* customer : handedOut_)
        customer->StartSpeedParticles();
}

void CustomersObjectPool::StopSpeedParticles() {
    for (Customer* customer : handedOut_)
        customer->StopSpeedParticles();
}

void CustomersObjectPool::NewSlidePackUnlocked() {
    // Riders go back to the pool, which reorders the handed-out list: walk a copy.
    scratch_ = handedOut_;
    for (Customer* customer : scratch_)
        customer->NewSlidePackUnlocked();
}
