/*
 * Builds the consent, network and mediation services over one shared scheduler and display, laying
 * the process-wide override over both ad simulations first.
 */
#include "engine/ads/AdServices.h"

namespace engine::ads {

AdServices::AdServices(AdServicesSettings settings)
    : display_(scheduler_),
      consent_(scheduler_, settings.consent),
      network_(scheduler_, display_, WithOverride(settings).network),
      mediation_(scheduler_, display_, WithOverride(settings).mediation) {
    // A second instance made while one is registered leaves the first in place.
    if (!current_) current_ = this;
}

AdServices::~AdServices() {
    if (current_ == this) current_ = nullptr;
}

AdServicesSettings AdServices::WithOverride(AdServicesSettings settings) {
    const AdSimulationOverride& change = AdSimulationOverride::ForProcess();
    settings.network.Apply(change);
    settings.mediation.Apply(change);
    return settings;
}

}  // namespace engine::ads
