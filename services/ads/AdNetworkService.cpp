/*
 * Simulates an ad network on top of the shared scheduler and display. A load settles its outcome
 * at once but answers after the latency, and a successful one hands the caller an ad that it owns;
 * the service keeps only weak pointers. Showing an ad passes a request to the display, whose
 * callbacks are posted back through the scheduler as notifications on the ad. Banners take the
 * same load path but stay on screen through their own display slot.
 */
#include "services/ads/AdNetworkService.h"

#include <cstdio>
#include <utility>

namespace ads {

namespace {

std::string ResponseInfo(AdFormat format, double latency) {
    char text[96];
    std::snprintf(text, sizeof text, "{ \"adapter\": \"simulated\", \"format\": \"%s\", \"latency\": %.2f }",
                  std::string(kAdFormatNames.Name(format)).c_str(), latency);
    return text;
}

}  // namespace

AdNetworkService::AdNetworkService(AdScheduler& scheduler, AdDisplay& display, AdSimulation simulation)
    : scheduler_(scheduler), display_(display), simulation_(std::move(simulation)) {}

AdNetworkService::~AdNetworkService() {
    // Handles may outlive the service in their holders; they go inert.
    for (auto& weak : ads_)
        if (auto ad = weak.lock()) ad->service_ = nullptr;
    // A banner that is still held is also taken off the display, which has to outlive this
    // service.
    for (auto& weak : banners_)
        if (auto banner = weak.lock()) {
            banner->service_ = nullptr;
            display_.SetBanner(AdSource::Network, false, 0, 0);
        }
}

void AdNetworkService::Initialize(std::function<void()> onInitialized) {
    LogService(AdSource::Network, "initialising");
    // The flag turns true only when this call runs, so a load requested during the latency still
    // fails as not initialised.
    scheduler_.Post(simulation_.latency, [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        LogService(AdSource::Network, "initialised");
        if (onInitialized) onInitialized();
    });
}

void AdNetworkService::LoadInterstitialAd(const std::string& unitId, LoadCallback onLoaded) {
    Load(AdFormat::Interstitial, unitId, std::move(onLoaded));
}

void AdNetworkService::LoadRewardedAd(const std::string& unitId, LoadCallback onLoaded) {
    Load(AdFormat::Rewarded, unitId, std::move(onLoaded));
}

// Both full-screen formats end here. The outcome is fixed now and only delivered later, so a load
// made just before initialisation completes fails even if its answer arrives afterwards. An empty
// unit identifier or an uninitialised network is caught before misses_ is asked, so such loads use
// up no trial. With a fillRate of 0.75 the miss share is 0.25, and every fourth counted load finds
// no ad; banner loads count in the same sequence.
void AdNetworkService::Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) {
    const std::string kind(kAdFormatNames.Name(format));
    LogService(AdSource::Network, "loading " + kind + " ad");
    std::optional<AdError> error;
    if (unitId.empty())
        error = AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit identifier is empty."};
    else if (!initialized_)
        error = AdError{AdErrorCode::NotInitialized, "The ad network is not initialised."};
    else if (misses_.Next(1.0f - simulation_.fillRate))
        error = AdError{AdErrorCode::NoFill, "No fill."};
    // Copied so that the wait and the latency reported in the response agree, even if the
    // simulation is changed in between.
    const double latency = simulation_.latency;
    scheduler_.Post(latency, [this, format, kind, latency, error, onLoaded = std::move(onLoaded)] {
        if (error) {
            LogService(AdSource::Network, kind + " ad failed to load: " + error->message);
            onLoaded(nullptr, error);
            return;
        }
        std::shared_ptr<NetworkFullScreenAd> ad(
            new NetworkFullScreenAd(this, format, ResponseInfo(format, latency)));
        // Entries of ads nobody holds any more are dropped here, which keeps the list from growing
        // with each load.
        std::erase_if(ads_, [](const auto& weak) { return weak.expired(); });
        ads_.push_back(ad);
        LogService(AdSource::Network, kind + " ad loaded");
        onLoaded(ad, std::nullopt);
    });
}

void AdNetworkService::Show(const std::shared_ptr<NetworkFullScreenAd>& ad,
                            std::function<void(AdReward)> onEarned) {
    // The callbacks below hold the ad weakly, so a pending notification does not keep it alive;
    // once it is released or destroyed they do nothing.
    std::weak_ptr<NetworkFullScreenAd> weak = ad;
    const std::string kind(kAdFormatNames.Name(ad->format_));
    if (!ad->CanShowAd()) {
        Fail(weak, {AdErrorCode::NotReady, "The ad has already been shown or destroyed."});
        return;
    }
    // Set before the failure draw and before Present, so it stays set even when the show fails.
    ad->shown_ = true;
    if (showFailures_.Next(simulation_.showFailureRate)) {
        Fail(weak, {AdErrorCode::DisplayFailed, "The ad could not be displayed."});
        return;
    }
    AdDisplay::Request request{AdSource::Network, ad->format_, simulation_.adLength,
                               std::nullopt,      nullptr,     nullptr};
    // With an adLength of 5 the ad closes at 2.5 seconds. The display then cancels the end call,
    // so no reward is paid.
    if (earlyCloses_.Next(simulation_.earlyCloseRate)) request.closeAfter = simulation_.adLength * 0.5;
    if (onEarned)
        request.onPlayedToEnd = [this, weak, onEarned = std::move(onEarned)] {
            // Posted again rather than called directly, so the game hears of the reward on a later
            // pump and not inside the display's own call. The display reports the end before the
            // close, so the reward is also posted ahead of the closed notification.
            scheduler_.Post(0.0, [weak, onEarned] {
                if (auto a = weak.lock(); a && !a->destroyed_) onEarned(AdReward{});
            });
        };
    request.onClosed = [this, weak, kind] {
        LogService(AdSource::Network, kind + " ad closed");
        scheduler_.Post(0.0, [weak] {
            if (auto a = weak.lock(); a && !a->destroyed_) a->OnAdFullScreenContentClosed.Raise();
        });
    };
    // A refused request leaves the ad already on screen and its callbacks untouched.
    if (!display_.Present(std::move(request))) {
        Fail(weak, {AdErrorCode::AlreadyShowing, "Another full-screen ad is showing."});
        return;
    }
    LogService(AdSource::Network, "showing " + kind + " ad");
    const AdValue value{simulation_.paidMicros, simulation_.currencyCode};
    // Posted only once the ad is up. Opened, impression and paid are raised in this order within
    // one call.
    scheduler_.Post(0.0, [weak, value] {
        auto a = weak.lock();
        if (!a || a->destroyed_) return;
        a->OnAdFullScreenContentOpened.Raise();
        a->OnAdImpressionRecorded.Raise();
        a->OnAdPaid.Raise(value);
    });
}

// Posts the failure instead of raising it, so Show has returned before the ad's handlers run.
void AdNetworkService::Fail(const std::weak_ptr<NetworkFullScreenAd>& ad, AdError error) {
    LogService(AdSource::Network, "ad failed to show: " + error.message);
    scheduler_.Post(0.0, [ad, error] {
        if (auto a = ad.lock(); a && !a->destroyed_) a->OnAdFullScreenContentFailed.Raise(error);
    });
}

std::shared_ptr<NetworkBannerView> AdNetworkService::CreateBannerView(const std::string& unitId, AdSize size,
                                                                      AdPosition position) {
    std::shared_ptr<NetworkBannerView> banner(new NetworkBannerView(this, unitId, size, position));
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    banners_.push_back(banner);
    return banner;
}

AdSize AdNetworkService::AnchoredAdaptiveBannerSize(int width) {
    return {width, AdDisplay::BannerHeightFor(width)};
}

// A load already under way makes a further call do nothing until the answer clears loading_.
void AdNetworkService::LoadBanner(NetworkBannerView& banner) {
    if (banner.loading_ || banner.destroyed_) return;
    banner.loading_ = true;
    LogService(AdSource::Network, "loading banner");
    std::optional<AdError> error;
    if (banner.unitId_.empty())
        error = AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit identifier is empty."};
    else if (!initialized_)
        error = AdError{AdErrorCode::NotInitialized, "The ad network is not initialised."};
    else if (misses_.Next(1.0f - simulation_.fillRate))
        error = AdError{AdErrorCode::NoFill, "No fill."};
    // The posted call needs a weak pointer but only a reference is at hand, so the owner is looked
    // up in banners_, where CreateBannerView entered it.
    std::weak_ptr<NetworkBannerView> weak = Find(&banner);
    scheduler_.Post(simulation_.latency, [this, weak, error] {
        auto b = weak.lock();
        if (!b || b->destroyed_) return;
        // Cleared before the notifications, so a handler may start the next load from inside one.
        b->loading_ = false;
        // A failed load leaves loaded_ and the display alone, so a banner loaded earlier keeps its
        // state.
        if (error) {
            LogService(AdSource::Network, "banner failed to load: " + error->message);
            b->OnBannerAdLoadFailed.Raise(*error);
            return;
        }
        b->loaded_ = true;
        // The display is brought up to date first, so handlers of the loaded notification already
        // see the new state.
        UpdateBanner(*b);
        LogService(AdSource::Network, "banner loaded");
        b->OnBannerAdLoaded.Raise();
    });
}

// The display has one slot for this network, so with several banner views the last one updated
// decides what it holds.
void AdNetworkService::UpdateBanner(const NetworkBannerView& banner) {
    display_.SetBanner(AdSource::Network, banner.IsVisible(), banner.size_.width, banner.size_.height);
}

// Turns a bare pointer back into a shared one, or null if no live entry matches.
std::shared_ptr<NetworkFullScreenAd> AdNetworkService::Find(const NetworkFullScreenAd* ad) const {
    for (const auto& weak : ads_)
        if (auto a = weak.lock(); a.get() == ad) return a;
    return nullptr;
}

std::shared_ptr<NetworkBannerView> AdNetworkService::Find(const NetworkBannerView* banner) const {
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b.get() == banner) return b;
    return nullptr;
}

}  // namespace ads
