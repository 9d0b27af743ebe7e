/*
 * Builds the scheduler, the display and the services that use them, laying the run's override over
 * both ad simulations but not over consent, and registers the result for Current.
 */
#include "services/ads/AdServices.h"

namespace ads {

AdServices::AdServices(AdServicesSettings settings)
    : display_(scheduler_),
      consent_(scheduler_, settings.consent),
      network_(scheduler_, display_, WithOverride(settings).network),
      mediation_(scheduler_, display_, WithOverride(settings).mediation) {
    // The first instance in a context stays current; a later one does not replace it.
    if (!S().current) S().current = this;
}

AdServices::~AdServices() {
    if (S().current == this) S().current = nullptr;
}

AdServicesSettings AdServices::WithOverride(AdServicesSettings settings) {
    const AdSimulationOverride& change = AdSimulationOverride::ForProcess();
    settings.network.Apply(change);
    settings.mediation.Apply(change);
    return settings;
}

}  // namespace ads
