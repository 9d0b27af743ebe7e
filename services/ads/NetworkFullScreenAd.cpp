/*
 * Hands a show to the service through the pointer its Find returns for this ad; when there is no
 * service or no match, Show does nothing.
 */
#include "services/ads/NetworkFullScreenAd.h"

#include "services/ads/AdNetworkService.h"

namespace ads {

bool NetworkFullScreenAd::CanShowAd() const {
    return service_ && !shown_ && !destroyed_;
}

void NetworkFullScreenAd::Show() {
    Show(nullptr);
}

void NetworkFullScreenAd::Show(std::function<void(AdReward)> onUserEarnedReward) {
    if (!service_) return;
    if (auto self = service_->Find(this)) service_->Show(self, std::move(onUserEarnedReward));
}

void NetworkFullScreenAd::Destroy() {
    destroyed_ = true;
}

}  // namespace ads
