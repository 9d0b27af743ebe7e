/*
 * Declares one service for rewarded, interstitial, app-open, banner and medium-rectangle ads. The
 * public load, ready, show and hide calls are thin: they add an AdFormat and pass on to private
 * methods shared between formats. Full-screen ads and strips keep their state in two separate
 * maps, keyed by format and unit identifier. Loads and shows return nothing; their outcome arrives
 * through the public Event members.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/ads/AdDisplay.h"
#include "engine/ads/AdScheduler.h"
#include "engine/ads/AdSimulation.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine::ads {

enum class BannerPosition { TopCenter, BottomCenter };

// The ad-mediation service, simulated: one SDK key, ads addressed by unit
// identifier, every answer a notification carrying the unit identifier.
// Banners and medium rectangles load when created and ask again by
// themselves after a miss; full-screen ads load when asked.
class MediationService {
  public:
    // The scheduler and display are held by reference and must outlive the service. The simulation
    // is taken by value, so later changes to the caller's object have no effect here.
    MediationService(AdScheduler& scheduler, AdDisplay& display, AdSimulation simulation);
    ~MediationService();
    // A copy would carry its own slots for the same unit identifiers while sharing the scheduler
    // and display.
    MediationService(const MediationService&) = delete;
    MediationService& operator=(const MediationService&) = delete;

    // Storing the key starts nothing; InitializeSdk is a separate call.
    void SetSdkKey(std::string sdkKey) { sdkKey_ = std::move(sdkKey); }
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    Event<> OnSdkInitializedEvent;

    void LoadRewardedAd(const std::string& unitId) { LoadFullScreen(AdFormat::Rewarded, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const { return IsReady(AdFormat::Rewarded, unitId); }
    void ShowRewardedAd(const std::string& unitId) { ShowFullScreen(AdFormat::Rewarded, unitId); }
    Event<std::string> OnRewardedAdLoadedEvent;
    Event<std::string, AdError> OnRewardedAdLoadFailedEvent;
    Event<std::string, AdError> OnRewardedAdDisplayFailedEvent;
    Event<std::string> OnRewardedAdHiddenEvent;
    // Rewarded ads alone have this event, so the reward has no format-taking Raise method below.
    Event<std::string, AdReward> OnRewardedAdReceivedRewardEvent;

    void LoadInterstitial(const std::string& unitId) { LoadFullScreen(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const {
        return IsReady(AdFormat::Interstitial, unitId);
    }
    void ShowInterstitial(const std::string& unitId) { ShowFullScreen(AdFormat::Interstitial, unitId); }
    Event<std::string> OnInterstitialLoadedEvent;
    Event<std::string, AdError> OnInterstitialLoadFailedEvent;
    Event<std::string, AdError> OnInterstitialDisplayFailedEvent;
    Event<std::string> OnInterstitialHiddenEvent;

    void LoadAppOpenAd(const std::string& unitId) { LoadFullScreen(AdFormat::AppOpen, unitId); }
    bool IsAppOpenAdReady(const std::string& unitId) const { return IsReady(AdFormat::AppOpen, unitId); }
    void ShowAppOpenAd(const std::string& unitId) { ShowFullScreen(AdFormat::AppOpen, unitId); }
    Event<std::string> OnAppOpenAdLoadedEvent;
    Event<std::string, AdError> OnAppOpenAdLoadFailedEvent;
    Event<std::string, AdError> OnAppOpenAdDisplayFailedEvent;
    Event<std::string> OnAppOpenAdHiddenEvent;

    void CreateBanner(const std::string& unitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unitId, Color color);
    void ShowBanner(const std::string& unitId) { SetStripShown(AdFormat::Banner, unitId, true); }
    void HideBanner(const std::string& unitId) { SetStripShown(AdFormat::Banner, unitId, false); }
    Event<std::string> OnBannerAdLoadedEvent;
    Event<std::string, AdError> OnBannerAdLoadFailedEvent;

    void CreateMRec(const std::string& unitId, BannerPosition position);
    void ShowMRec(const std::string& unitId) { SetStripShown(AdFormat::MediumRectangle, unitId, true); }
    void HideMRec(const std::string& unitId) { SetStripShown(AdFormat::MediumRectangle, unitId, false); }
    Event<std::string> OnMRecAdLoadedEvent;
    Event<std::string, AdError> OnMRecAdLoadFailedEvent;

    // Gives access to the service's own copy, so changes made through it apply to this service.
    AdSimulation& Simulation() { return simulation_; }

  private:
    // A single value, so a full-screen ad cannot be loading and ready at once.
    enum class State { Idle, Loading, Ready };
    struct FullScreenSlot {
        State state = State::Idle;
    };
    // Strips use separate flags because being shown is independent of loading: a strip may be
    // shown before its ad has loaded, or stay loaded while hidden. A fresh slot starts hidden.
    struct StripSlot {
        BannerPosition position = BannerPosition::BottomCenter;
        Color background;
        bool loading = false;
        bool loaded = false;
        bool shown = false;
    };
    using Key = std::pair<AdFormat, std::string>;

    void LoadFullScreen(AdFormat format, const std::string& unitId);
    bool IsReady(AdFormat format, const std::string& unitId) const;
    void ShowFullScreen(AdFormat format, const std::string& unitId);
    // The format picks the event, since each outcome has one per format: a loaded ad may mean
    // OnRewardedAdLoadedEvent, OnInterstitialLoadedEvent or OnAppOpenAdLoadedEvent. A new
    // full-screen format needs its own set of events.
    void RaiseLoaded(AdFormat format, const std::string& unitId);
    void RaiseLoadFailed(AdFormat format, const std::string& unitId, const AdError& error);
    void RaiseDisplayFailed(AdFormat format, const std::string& unitId, const AdError& error);
    void RaiseHidden(AdFormat format, const std::string& unitId);
    void CreateStrip(AdFormat format, const std::string& unitId, BannerPosition position);
    void LoadStrip(AdFormat format, const std::string& unitId);
    void SetStripShown(AdFormat format, const std::string& unitId, bool shown);
    void UpdateDisplay();
    // An empty result means there is no error.
    std::optional<AdError> DrawLoadError(const std::string& unitId);

    AdScheduler& scheduler_;
    AdDisplay& display_;
    AdSimulation simulation_;
    std::string sdkKey_;
    // Kept apart from initialized_, which is the only flag IsInitialized reports.
    bool initializing_ = false;
    bool initialized_ = false;
    // Separate counters, so counting in one does not shift the others.
    ShareCounter misses_;
    ShareCounter showFailures_;
    ShareCounter earlyCloses_;
    // The format is part of the key: identifier "a" loaded as rewarded and as interstitial
    // occupies two slots with independent states.
    std::map<Key, FullScreenSlot> fullScreen_;
    std::map<Key, StripSlot> strips_;
};

}  // namespace engine::ads
