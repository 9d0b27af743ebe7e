/*
 * Holds one banner's identity and its load and visibility flags, which the view and its friend
 * AdNetworkService both work on. Outside callers can't construct a view or mark it loaded.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

namespace ads {

class AdNetworkService;

struct AdSize {
    int width = 0;
    int height = 0;
};

enum class AdPosition { Top, Bottom };

// The ad network's banner strip. It is visible once loaded unless hidden.
class NetworkBannerView {
  public:
    void LoadAd();
    void Show();
    void Hide();
    void Destroy();
    bool IsLoaded() const { return loaded_; }
    // Destruction is final: nothing here clears destroyed_, so a later Show leaves this false.
    bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

    engine::Event<> OnBannerAdLoaded;
    engine::Event<AdError> OnBannerAdLoadFailed;

  private:
    friend class AdNetworkService;
    NetworkBannerView(AdNetworkService* service, std::string unitId, AdSize size, AdPosition position)
        : service_(service), unitId_(std::move(unitId)), size_(size), position_(position) {}

    // May be null, and each call that uses it checks first.
    AdNetworkService* service_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loading_ = false;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

}  // namespace ads
