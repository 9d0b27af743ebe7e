#pragma once

#include "engine/core/Context.h"
#include "services/ads/AdDisplay.h"
#include "services/ads/AdNetworkService.h"
#include "services/ads/AdScheduler.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/ConsentService.h"
#include "services/ads/MediationService.h"

namespace ads {

struct AdServicesSettings {
    AdSimulation network;
    AdSimulation mediation;
    ConsentSimulation consent;
};

// The two simulated outside ad services and what they share: the hand-over
// to the main thread and the screen. The game's ad manager owns one; the
// window front end finds it through Current() to draw what is showing.
class AdServices {
  public:
    // The process-wide --ads change is applied over the settings here.
    explicit AdServices(AdServicesSettings settings);
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    static AdServices* Current() { return S().current; }

    AdScheduler& Scheduler() { return scheduler_; }
    AdDisplay& Display() { return display_; }
    ConsentService& Consent() { return consent_; }
    AdNetworkService& Network() { return network_; }
    MediationService& Mediation() { return mediation_; }

  private:
    static AdServicesSettings WithOverride(AdServicesSettings settings);

    // Declared in the order they depend on each other; destroyed in reverse.
    AdScheduler scheduler_;
    AdDisplay display_;
    ConsentService consent_;
    AdNetworkService network_;
    MediationService mediation_;
    struct State {
        AdServices* current = nullptr;
    };
    static State& S() { return engine::Current<State>(); }
};

}  // namespace ads
