#include "services/AdvertisementManager.h"

#include "engine/core/Log.h"

AdvertisementManager& AdvertisementManager::Instance() {
    static AdvertisementManager instance;
    return instance;
}

void AdvertisementManager::ShowBanner() {
    ++bannerRequests;
}

void AdvertisementManager::ShowHighInterstitialAd() {
    ++interstitialRequests;
    engine::Log::Info("AdvertisementManager: interstitial requested (no ad network yet)");
}
