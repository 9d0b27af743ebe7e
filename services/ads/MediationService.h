/*
 * Declares a simulated mediation service whose public calls are thin, per-format fronts for a few
 * private methods taking the format as a parameter. Callers subscribe to the events, set the key,
 * initialise, and then load and show by unit identifier; results come back as events and not as
 * return values. A full-screen ad needs a fresh load for each show, while a strip loads once and
 * is then shown and hidden freely. The scheduler and display are held by reference and must
 * outlive the service.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "services/ads/AdDisplay.h"
#include "services/ads/AdScheduler.h"
#include "services/ads/AdSimulation.h"
#include "services/ads/AdTypes.h"

namespace ads {

enum class BannerPosition { TopCenter, BottomCenter };

// The ad-mediation service, simulated: one SDK key, ads addressed by unit
// identifier, every answer a notification carrying the unit identifier.
// Banners and medium rectangles load when created and ask again by
// themselves after a miss; full-screen ads load when asked.
class MediationService {
  public:
    MediationService(AdScheduler& scheduler, AdDisplay& display, AdSimulation simulation);
    ~MediationService();
    // Not copyable: posted callbacks hold this object's address, and a copy's destructor would
    // take down the strips the original still shows.
    MediationService(const MediationService&) = delete;
    MediationService& operator=(const MediationService&) = delete;

    // Needed before InitializeSdk, which refuses to start on an empty key. The key is only checked
    // for being empty.
    void SetSdkKey(std::string sdkKey) { sdkKey_ = std::move(sdkKey); }
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    engine::Event<> OnSdkInitializedEvent;

    void LoadRewardedAd(const std::string& unitId) { LoadFullScreen(AdFormat::Rewarded, unitId); }
    // True only between a finished load and the next show; an identifier never loaded gives false
    // and creates no slot.
    bool IsRewardedAdReady(const std::string& unitId) const { return IsReady(AdFormat::Rewarded, unitId); }
    void ShowRewardedAd(const std::string& unitId) { ShowFullScreen(AdFormat::Rewarded, unitId); }
    engine::Event<std::string> OnRewardedAdLoadedEvent;
    engine::Event<std::string, AdError> OnRewardedAdLoadFailedEvent;
    engine::Event<std::string, AdError> OnRewardedAdDisplayFailedEvent;
    engine::Event<std::string> OnRewardedAdHiddenEvent;
    // Separate from the hidden event and raised only when the display reports the ad played to its
    // end, so code granting a reward listens here and not to OnRewardedAdHiddenEvent.
    engine::Event<std::string, AdReward> OnRewardedAdReceivedRewardEvent;

    void LoadInterstitial(const std::string& unitId) { LoadFullScreen(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const {
        return IsReady(AdFormat::Interstitial, unitId);
    }
    void ShowInterstitial(const std::string& unitId) { ShowFullScreen(AdFormat::Interstitial, unitId); }
    engine::Event<std::string> OnInterstitialLoadedEvent;
    engine::Event<std::string, AdError> OnInterstitialLoadFailedEvent;
    engine::Event<std::string, AdError> OnInterstitialDisplayFailedEvent;
    engine::Event<std::string> OnInterstitialHiddenEvent;

    void LoadAppOpenAd(const std::string& unitId) { LoadFullScreen(AdFormat::AppOpen, unitId); }
    bool IsAppOpenAdReady(const std::string& unitId) const { return IsReady(AdFormat::AppOpen, unitId); }
    void ShowAppOpenAd(const std::string& unitId) { ShowFullScreen(AdFormat::AppOpen, unitId); }
    engine::Event<std::string> OnAppOpenAdLoadedEvent;
    engine::Event<std::string, AdError> OnAppOpenAdLoadFailedEvent;
    engine::Event<std::string, AdError> OnAppOpenAdDisplayFailedEvent;
    engine::Event<std::string> OnAppOpenAdHiddenEvent;

    void CreateBanner(const std::string& unitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unitId, engine::Color color);
    // May come before the load finishes: the wish is kept and the banner appears once loaded.
    // Before CreateBanner it is ignored.
    void ShowBanner(const std::string& unitId) { SetStripShown(AdFormat::Banner, unitId, true); }
    void HideBanner(const std::string& unitId) { SetStripShown(AdFormat::Banner, unitId, false); }
    engine::Event<std::string> OnBannerAdLoadedEvent;
    engine::Event<std::string, AdError> OnBannerAdLoadFailedEvent;

    void CreateMRec(const std::string& unitId, BannerPosition position);
    void ShowMRec(const std::string& unitId) { SetStripShown(AdFormat::MediumRectangle, unitId, true); }
    void HideMRec(const std::string& unitId) { SetStripShown(AdFormat::MediumRectangle, unitId, false); }
    engine::Event<std::string> OnMRecAdLoadedEvent;
    engine::Event<std::string, AdError> OnMRecAdLoadFailedEvent;

    // The live settings, open to change during a run. A load reads the fill rate when asked for,
    // so a change doesn't alter loads already under way.
    AdSimulation& Simulation() { return simulation_; }

  private:
    // Idle covers never loaded, failed and already shown alike; only Ready can be shown.
    enum class State { Idle, Loading, Ready };
    struct FullScreenSlot {
        State state = State::Idle;
    };
    // The strip is up only while loaded and shown are both true. The loading flag keeps a second
    // request from starting; loaded is never cleared once set.
    struct StripSlot {
        BannerPosition position = BannerPosition::BottomCenter;
        engine::Color background;
        bool loading = false;
        bool loaded = false;
        bool shown = false;
    };
    using Key = std::pair<AdFormat, std::string>;

    void LoadFullScreen(AdFormat format, const std::string& unitId);
    bool IsReady(AdFormat format, const std::string& unitId) const;
    void ShowFullScreen(AdFormat format, const std::string& unitId);
    void RaiseLoaded(AdFormat format, const std::string& unitId);
    void RaiseLoadFailed(AdFormat format, const std::string& unitId, const AdError& error);
    void RaiseDisplayFailed(AdFormat format, const std::string& unitId, const AdError& error);
    void RaiseHidden(AdFormat format, const std::string& unitId);
    void CreateStrip(AdFormat format, const std::string& unitId, BannerPosition position);
    void LoadStrip(AdFormat format, const std::string& unitId);
    void SetStripShown(AdFormat format, const std::string& unitId, bool shown);
    void UpdateDisplay();
    std::optional<AdError> DrawLoadError(const std::string& unitId);

    AdScheduler& scheduler_;
    AdDisplay& display_;
    AdSimulation simulation_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    // One counter for each kind of outcome, so a drawn miss doesn't shift when the next show
    // failure or early close falls.
    ShareCounter misses_;
    ShareCounter showFailures_;
    ShareCounter earlyCloses_;
    // The format is part of the key, so one identifier used for two formats has two independent
    // slots.
    std::map<Key, FullScreenSlot> fullScreen_;
    std::map<Key, StripSlot> strips_;
};

}  // namespace ads
