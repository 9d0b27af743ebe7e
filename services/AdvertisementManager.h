#pragma once

// The ads facade the race flow calls. The simulated ad network arrives with
// the advertising feature; until then requests are only logged.
class AdvertisementManager {
  public:
    static AdvertisementManager& Instance();
    void ShowBanner();
    void ShowHighInterstitialAd();
    int bannerRequests = 0;
    int interstitialRequests = 0;
};
