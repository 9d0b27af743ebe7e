/*
 * Swaps the bottom banner for the medium-rectangle ad while the component is enabled: enabling
 * hides the banner and starts a delayed show, disabling cancels that and swaps back.
 */
#include "services/NativeAds.h"

#include "services/AdvertisementManager.h"

void NativeAds::Awake() {
    if (rootTrans) rootTrans->SetActive(false);
    isNativeAdsEnabled = true;
}

void NativeAds::OnEnable() {
    if (auto* ads = AdvertisementManager::Instance()) ads->HideBanner();
    pendingShow_ = StartRoutine(ShowMRecLater());
}

void NativeAds::OnDisable() {
    isNativeAdsEnabled = false;
    StopRoutine(pendingShow_);
    if (auto* ads = AdvertisementManager::Instance()) {
        ads->HideMRecAds();
        ads->ShowBanner();
    }
}

engine::Routine NativeAds::ShowMRecLater() {
    // Real time: the park's speed-ups must not shorten the panel's pause.
    co_await engine::RealtimeSeconds{kShowDelay};
    // Cleared once the wait is over, so OnDisable does not stop by an old id.
    pendingShow_ = 0;
    auto* ads = AdvertisementManager::Instance();
    if (ads && ads->isMRecAdsLoaded()) ads->ShowMRecAds();
}
