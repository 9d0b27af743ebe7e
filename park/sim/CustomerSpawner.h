#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"

class Customer;
class Lobby;
struct LocationSettings;
struct SlidesParameters;
namespace LAGOONA {
class Slide;
}
namespace engine {
class Image;
}

// Sends a batch of visitors from the lobby down every built slide at the end
// of each slide period, and shows the slide pack of the location's slides level.
class CustomerSpawner : public engine::Component {
  public:
    static constexpr int kSlidesPerPack = 3;
    static constexpr float kStagger = 0.5f;
    static constexpr float kZoomedOutFieldOfView = 40.0f;

    const LocationSettings* locationSettings = nullptr;
    std::vector<engine::GameObject*> slidesByLevel;
    std::vector<engine::Image*> exitIndicators;
    engine::AudioClipPtr discoverNewSlideSfx;
    // Built slides and their riders per batch, in slide-position order.
    std::vector<std::pair<LAGOONA::Slide*, int32_t>> customersPerSlide;
    Lobby* lobby = nullptr;
    float timer = 0.0f;
    float spawnPeriod = 1.0f;
    // 64-bit: ticket income times the location multiplier can pass 2^31.
    int64_t ticketPriceNormal = 0;
    bool firstOpen = true;
    std::vector<engine::Image*> exitIndicatorsActive;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int64_t GetTicketPrice() const;
    int LocationNumber() const;
    void SetSpawnPeriod();
    void SetTicketPrice();
    void UpgradeSlides();
    void SendCustomersDownTheSlide();
    // Visitors who landed in a pool and paid, and the coins their tickets paid, over the whole run.
    static int64_t ServedCustomers() { return S().served; }
    static int64_t TicketCoins() { return S().ticketCoins; }
    static void CountServed(int64_t paid) {
        ++S().served;
        S().ticketCoins += paid;
    }
    // Riders taken out of the lobby and not yet sent.
    size_t PendingDepartures() const { return departures_.size(); }

  private:
    struct Departure {
        Customer* customer;
        LAGOONA::Slide* slide;
        float wait;
        float speed;
    };
    const SlidesParameters* CurrentSlidesRow() const;
    void SetupCameraZoom();
    void SendDueDepartures(float dt);

    // Staggered departures wait here rather than in a routine each, so a batch allocates nothing.
    std::vector<Departure> departures_;
    bool started_ = false;
    struct State {
        int64_t served = 0;
        int64_t ticketCoins = 0;
    };
    static State& S() { return engine::Current<State>(); }
};
