/*
 * Passes banner calls on to the service; Show, Hide and Destroy change their flag first, so
 * UpdateBanner sees the new state.
 */
#include "engine/ads/NetworkBannerView.h"

#include "engine/ads/AdNetworkService.h"

namespace engine::ads {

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
    // No method here clears this flag, so a later Show cannot bring the banner back.
    destroyed_ = true;
    if (service_) service_->UpdateBanner(*this);
}

}  // namespace engine::ads
