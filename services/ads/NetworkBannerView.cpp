/*
 * Passes banner calls to the service, setting each flag first so the service sees the new state;
 * without a service, only the flags change.
 */
#include "services/ads/NetworkBannerView.h"

#include "services/ads/AdNetworkService.h"

namespace ads {

void NetworkBannerView::LoadAd() {
    if (service_) service_->LoadBanner(*this);
}

void NetworkBannerView::Show() {
    hidden_ = false;
    if (service_) service_->UpdateBanner(*this);
}

void NetworkBannerView::Hide() {
    hidden_ = true;
    if (service_) service_->UpdateBanner(*this);
}

void NetworkBannerView::Destroy() {
    destroyed_ = true;
    if (service_) service_->UpdateBanner(*this);
}

}  // namespace ads
