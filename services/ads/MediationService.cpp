/*
 * Plays a mediation service's part on top of a scheduler and a display. A load fixes its outcome
 * when it is asked for and reports it after the simulated latency; a show uses up the ready ad and
 * hands a timed request to the display, whose callbacks come back as notifications. Full-screen
 * ads and strips keep their state in two maps keyed by format and unit identifier, which posted
 * callbacks look up again when they run. Strips share one path that folds their flags into what
 * the display shows. Loads fail until InitializeSdk has completed.
 */
#include "services/ads/MediationService.h"

#include "engine/core/Application.h"

namespace ads {

MediationService::MediationService(AdScheduler& scheduler, AdDisplay& display, AdSimulation simulation)
    : scheduler_(scheduler), display_(display), simulation_(std::move(simulation)) {}

// Takes down both strips, since the display is only referenced here and outlives this call with
// whatever it was last told.
MediationService::~MediationService() {
    display_.SetBanner(AdSource::Mediation, false, 0, 0);
    display_.SetMRec(false);
}

// A repeated call while starting or once started does nothing, so the initialised event is raised
// once. With an empty key no event follows, only a log line, and the call may be made again after
// SetSdkKey.
void MediationService::InitializeSdk() {
    if (initializing_ || initialized_) return;
    if (sdkKey_.empty()) {
        LogService(AdSource::Mediation, "cannot initialise without an SDK key");
        return;
    }
    initializing_ = true;
    LogService(AdSource::Mediation, "initialising");
    scheduler_.Post(simulation_.latency, [this] {
        initializing_ = false;
        // Set before the event is raised, so a handler can start loading ads straight away.
        initialized_ = true;
        LogService(AdSource::Mediation, "initialised");
        OnSdkInitializedEvent.Raise();
    });
}

// Picks a load's outcome; nullopt means it will succeed. The checks run in this order so that an
// empty identifier or a load before initialisation doesn't advance the miss counter. The counter
// is given the share of misses: a fill rate of 0.75 passes 0.25.
std::optional<AdError> MediationService::DrawLoadError(const std::string& unitId) {
    if (unitId.empty())
        return AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit identifier is empty."};
    if (!initialized_) return AdError{AdErrorCode::NotInitialized, "The mediation SDK is not initialised."};
    if (misses_.Next(1.0f - simulation_.fillRate)) return AdError{AdErrorCode::NoFill, "No fill."};
    return std::nullopt;
}

// Moves a slot from Idle to Loading, then to Ready or back to Idle. A call during a load is
// dropped and shares the pending answer; a call on a ready ad keeps that ad and only repeats the
// loaded notification.
void MediationService::LoadFullScreen(AdFormat format, const std::string& unitId) {
    FullScreenSlot& slot = fullScreen_[{format, unitId}];
    const std::string kind(kAdFormatNames.Name(format));
    if (slot.state == State::Loading) return;
    if (slot.state == State::Ready) {
        scheduler_.Post(0.0, [this, format, unitId] { RaiseLoaded(format, unitId); });
        return;
    }
    slot.state = State::Loading;
    LogService(AdSource::Mediation, "loading " + kind + " ad");
    // Drawn now and carried into the callback, so a load asked for before initialisation fails
    // even if initialisation finishes during the latency.
    const std::optional<AdError> error = DrawLoadError(unitId);
    scheduler_.Post(simulation_.latency, [this, format, unitId, error, kind] {
        FullScreenSlot& s = fullScreen_[{format, unitId}];
        if (error) {
            // Back to Idle before the failure is raised, so a handler may ask for another load at
            // once. Full-screen ads are not retried here.
            s.state = State::Idle;
            LogService(AdSource::Mediation, kind + " ad failed to load: " + error->message);
            RaiseLoadFailed(format, unitId, *error);
            return;
        }
        s.state = State::Ready;
        LogService(AdSource::Mediation, kind + " ad loaded");
        RaiseLoaded(format, unitId);
    });
}

bool MediationService::IsReady(AdFormat format, const std::string& unitId) const {
    auto it = fullScreen_.find({format, unitId});
    return it != fullScreen_.end() && it->second.state == State::Ready;
}

void MediationService::ShowFullScreen(AdFormat format, const std::string& unitId) {
    const std::string kind(kAdFormatNames.Name(format));
    // Logs at once but posts the notification, so the caller's handler runs from the scheduler and
    // not inside its own Show call.
    auto fail = [&](AdError error) {
        LogService(AdSource::Mediation, kind + " ad failed to show: " + error.message);
        scheduler_.Post(0.0, [this, format, unitId, error] { RaiseDisplayFailed(format, unitId, error); });
    };
    if (!IsReady(format, unitId)) {
        fail({AdErrorCode::NotReady, "No ad is ready."});
        return;
    }
    // The ad is spent from here on, whatever happens next: a drawn display failure or a busy
    // display also leaves the slot Idle, and a new load is needed before the next show.
    fullScreen_[{format, unitId}].state = State::Idle;
    if (showFailures_.Next(simulation_.showFailureRate)) {
        fail({AdErrorCode::DisplayFailed, "The ad could not be displayed."});
        return;
    }
    AdDisplay::Request request{AdSource::Mediation, format,  simulation_.adLength,
                               std::nullopt,        nullptr, nullptr};
    // An early close comes at half the length: with an adLength of 30, closeAfter is 15. Otherwise
    // it stays empty.
    if (earlyCloses_.Next(simulation_.earlyCloseRate)) request.closeAfter = simulation_.adLength * 0.5;
    // Only rewarded ads get this callback; for the other formats it stays null and no reward is
    // raised.
    if (format == AdFormat::Rewarded)
        request.onPlayedToEnd = [this, unitId] {
            scheduler_.Post(0.0,
                            [this, unitId] { OnRewardedAdReceivedRewardEvent.Raise(unitId, AdReward{}); });
        };
    request.onClosed = [this, format, unitId, kind] {
        LogService(AdSource::Mediation, kind + " ad hidden");
        scheduler_.Post(0.0, [this, format, unitId] { RaiseHidden(format, unitId); });
    };
    if (!display_.Present(std::move(request))) {
        fail({AdErrorCode::AlreadyShowing, "Another full-screen ad is showing."});
        return;
    }
    LogService(AdSource::Mediation, "showing " + kind + " ad");
}

// This and the three methods below map a format to its own event. Banner and medium rectangle
// match none of them, as LoadStrip raises theirs directly.
void MediationService::RaiseLoaded(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Rewarded) OnRewardedAdLoadedEvent.Raise(unitId);
    if (format == AdFormat::Interstitial) OnInterstitialLoadedEvent.Raise(unitId);
    if (format == AdFormat::AppOpen) OnAppOpenAdLoadedEvent.Raise(unitId);
}

void MediationService::RaiseLoadFailed(AdFormat format, const std::string& unitId, const AdError& error) {
    if (format == AdFormat::Rewarded) OnRewardedAdLoadFailedEvent.Raise(unitId, error);
    if (format == AdFormat::Interstitial) OnInterstitialLoadFailedEvent.Raise(unitId, error);
    if (format == AdFormat::AppOpen) OnAppOpenAdLoadFailedEvent.Raise(unitId, error);
}

void MediationService::RaiseDisplayFailed(AdFormat format, const std::string& unitId, const AdError& error) {
    if (format == AdFormat::Rewarded) OnRewardedAdDisplayFailedEvent.Raise(unitId, error);
    if (format == AdFormat::Interstitial) OnInterstitialDisplayFailedEvent.Raise(unitId, error);
    if (format == AdFormat::AppOpen) OnAppOpenAdDisplayFailedEvent.Raise(unitId, error);
}

void MediationService::RaiseHidden(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Rewarded) OnRewardedAdHiddenEvent.Raise(unitId);
    if (format == AdFormat::Interstitial) OnInterstitialHiddenEvent.Raise(unitId);
    if (format == AdFormat::AppOpen) OnAppOpenAdHiddenEvent.Raise(unitId);
}

void MediationService::CreateBanner(const std::string& unitId, BannerPosition position) {
    CreateStrip(AdFormat::Banner, unitId, position);
}

// Takes effect only on a banner that was created already; for an unknown identifier the colour is
// dropped, not kept for later.
void MediationService::SetBannerBackgroundColor(const std::string& unitId, engine::Color color) {
    auto it = strips_.find({AdFormat::Banner, unitId});
    if (it != strips_.end()) it->second.background = color;
}

void MediationService::CreateMRec(const std::string& unitId, BannerPosition position) {
    CreateStrip(AdFormat::MediumRectangle, unitId, position);
}

// Creating the same strip again updates its position and marks it hidden, but doesn't load a
// second time if it is loading or loaded.
void MediationService::CreateStrip(AdFormat format, const std::string& unitId, BannerPosition position) {
    StripSlot& slot = strips_[{format, unitId}];
    slot.position = position;
    // Created strips start hidden, as the game decides when they appear.
    slot.shown = false;
    LoadStrip(format, unitId);
}

void MediationService::LoadStrip(AdFormat format, const std::string& unitId) {
    StripSlot& slot = strips_[{format, unitId}];
    if (slot.loading || slot.loaded) return;
    slot.loading = true;
    const std::string kind(kAdFormatNames.Name(format));
    LogService(AdSource::Mediation, "loading " + kind);
    const std::optional<AdError> error = DrawLoadError(unitId);
    scheduler_.Post(simulation_.latency, [this, format, unitId, error, kind] {
        StripSlot& s = strips_[{format, unitId}];
        // Cleared before the outcome is handled, as the retry posted below would otherwise return
        // at the guard and the strip would never load.
        s.loading = false;
        if (error) {
            LogService(AdSource::Mediation, kind + " failed to load: " + error->message);
            if (format == AdFormat::Banner) OnBannerAdLoadFailedEvent.Raise(unitId, *error);
            if (format == AdFormat::MediumRectangle) OnMRecAdLoadFailedEvent.Raise(unitId, *error);
            // Goes on without a limit until a load succeeds, each attempt drawing a new outcome. A
            // strip created before initialisation therefore recovers by itself once the SDK is up.
            scheduler_.Post(simulation_.bannerRetry, [this, format, unitId] { LoadStrip(format, unitId); });
            return;
        }
        s.loaded = true;
        // A strip asked to show while still loading appears here. The display is updated before
        // the loaded event, so handlers run with it in place.
        UpdateDisplay();
        LogService(AdSource::Mediation, kind + " loaded");
        if (format == AdFormat::Banner) OnBannerAdLoadedEvent.Raise(unitId);
        if (format == AdFormat::MediumRectangle) OnMRecAdLoadedEvent.Raise(unitId);
    });
}

void MediationService::SetStripShown(AdFormat format, const std::string& unitId, bool shown) {
    auto it = strips_.find({format, unitId});
    if (it == strips_.end()) return;  // not created yet: nothing to show or hide
    it->second.shown = shown;
    UpdateDisplay();
}

// The display has one banner and one medium rectangle for this service, so each is up if at least
// one strip of its format is both loaded and shown. With two banners shown, hiding one keeps the
// banner up. The screen width is read on each call, so a changed width reaches the display at the
// next update.
void MediationService::UpdateDisplay() {
    bool bannerUp = false;
    bool mrecUp = false;
    for (const auto& [key, slot] : strips_) {
        const bool up = slot.loaded && slot.shown;
        if (key.first == AdFormat::Banner) bannerUp = bannerUp || up;
        if (key.first == AdFormat::MediumRectangle) mrecUp = mrecUp || up;
    }
    const int width = engine::Screen::width();
    display_.SetBanner(AdSource::Mediation, bannerUp, width, AdDisplay::BannerHeightFor(width));
    display_.SetMRec(mrecUp);
}

}  // namespace ads
