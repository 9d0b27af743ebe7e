#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

namespace ads {

class AdNetworkService;

// A loaded interstitial or rewarded ad of the ad network: shown once, then
// spent. Its notifications arrive on the main thread through the service's
// scheduler; none arrive after Destroy.
class NetworkFullScreenAd {
  public:
    AdFormat Format() const { return format_; }
    bool CanShowAd() const;
    void Show();
    // For a rewarded ad: the callback runs when the ad has played to its end.
    void Show(std::function<void(AdReward)> onUserEarnedReward);
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    std::string GetResponseInfo() const { return responseInfo_; }

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;

  private:
    friend class AdNetworkService;
    NetworkFullScreenAd(AdNetworkService* service, AdFormat format, std::string responseInfo)
        : service_(service), format_(format), responseInfo_(std::move(responseInfo)) {}

    AdNetworkService* service_;
    AdFormat format_;
    std::string responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace ads
