/*
 * Forwards show requests to the service and reports whether the ad can still be shown.
 */
#include "engine/ads/NetworkFullScreenAd.h"

#include "engine/ads/AdNetworkService.h"

namespace engine::ads {

bool NetworkFullScreenAd::CanShowAd() const {
    return service_ && !shown_ && !destroyed_;
}

void NetworkFullScreenAd::Show() {
    Show(nullptr);
}

void NetworkFullScreenAd::Show(std::function<void(AdReward)> onUserEarnedReward) {
    if (!service_) return;
    // If the service's Find yields nothing for this ad, the request and its callback are dropped
    // silently.
    if (auto self = service_->Find(this)) service_->Show(self, std::move(onUserEarnedReward));
}

void NetworkFullScreenAd::Destroy() {
    destroyed_ = true;
}

}  // namespace engine::ads
