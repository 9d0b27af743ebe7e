#pragma once

#include <functional>
#include <optional>

#include "services/ads/AdScheduler.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/AdTypes.h"

namespace ads {

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// The ad network's user-consent service, simulated: it answers after its
// latency with what its settings say.
class ConsentService {
  public:
    using Callback = std::function<void(std::optional<AdError>)>;

    ConsentService(AdScheduler& scheduler, ConsentSimulation simulation)
        : scheduler_(scheduler), simulation_(simulation) {}

    void RequestConsentInfoUpdate(ConsentRequestParameters parameters, Callback onDone);
    // Answers at once (on the next pump) when no form is needed or it was answered already.
    void LoadAndShowConsentFormIfRequired(Callback onDismissed);
    bool CanRequestAds() const;

    ConsentSimulation& Simulation() { return simulation_; }

  private:
    AdScheduler& scheduler_;
    ConsentSimulation simulation_;
    bool informationKnown_ = false;
    bool formAnswered_ = false;
};

}  // namespace ads
