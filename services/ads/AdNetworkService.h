#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdDisplay.h"
#include "services/ads/AdScheduler.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/NetworkBannerView.h"
#include "services/ads/NetworkFullScreenAd.h"

namespace ads {

// The ad network's own service, simulated: interstitials and rewarded ads
// loaded per unit identifier and answered through callbacks and per-ad
// notifications, and an adaptive banner. Loads answer after the latency;
// fill, show failures and early closes follow the simulation's shares.
class AdNetworkService {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<NetworkFullScreenAd>, std::optional<AdError>)>;

    AdNetworkService(AdScheduler& scheduler, AdDisplay& display, AdSimulation simulation);
    ~AdNetworkService();
    AdNetworkService(const AdNetworkService&) = delete;
    AdNetworkService& operator=(const AdNetworkService&) = delete;

    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return initialized_; }

    void LoadInterstitialAd(const std::string& unitId, LoadCallback onLoaded);
    void LoadRewardedAd(const std::string& unitId, LoadCallback onLoaded);
    std::shared_ptr<NetworkBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position);
    // An adaptive banner as wide as the screen in the current orientation.
    static AdSize AnchoredAdaptiveBannerSize(int width);

    AdSimulation& Simulation() { return simulation_; }

  private:
    friend class NetworkFullScreenAd;
    friend class NetworkBannerView;

    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded);
    void Show(const std::shared_ptr<NetworkFullScreenAd>& ad, std::function<void(AdReward)> onEarned);
    void Fail(const std::weak_ptr<NetworkFullScreenAd>& ad, AdError error);
    void LoadBanner(NetworkBannerView& banner);
    void UpdateBanner(const NetworkBannerView& banner);
    std::shared_ptr<NetworkFullScreenAd> Find(const NetworkFullScreenAd* ad) const;
    std::shared_ptr<NetworkBannerView> Find(const NetworkBannerView* banner) const;

    AdScheduler& scheduler_;
    AdDisplay& display_;
    AdSimulation simulation_;
    bool initialized_ = false;
    ShareCounter misses_;
    ShareCounter showFailures_;
    ShareCounter earlyCloses_;
    std::vector<std::weak_ptr<NetworkFullScreenAd>> ads_;
    std::vector<std::weak_ptr<NetworkBannerView>> banners_;
};

}  // namespace ads
