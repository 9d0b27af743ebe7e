/*
 * Runs the game's adverts over two sources, an ad network and a mediation service, trying the
 * network first for rewarded videos, interstitials and banners. Settings must be read before
 * Awake, which builds the services from them; Start then brings up mediation and asks for consent,
 * which leads to the network's start. Each full-screen ad loads its successor when it closes or
 * fails to show. isShowingAds is shared by the full-screen formats and holds back app-open ads,
 * while pendingReward_ ties a payout to the video that earned it.
 */
#include "services/AdvertisementManager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AdRewardListener.h"
#include "services/AnalyticsManager.h"

using ads::AdError;
using ads::AdFormat;
using ads::AdSource;
using engine::Log;

namespace {

constexpr const char* kCountKey = "sum_count_";
// Far enough below the largest int (2147483647) that adding one cannot overflow. A saved count of
// 2000000000 is read as 1000000000 and stays there.
constexpr int kMaxAdsCount = 1000000000;
constexpr const char* kInstallTimeKey = "inst_time";
constexpr const char* kParkLevelKey = "LAGOONA_USER_LEVEL_KEY";
constexpr size_t kSdkKeyLength = 86;

bool IsSdkKey(const std::string& key) {
    if (key.size() != kSdkKeyLength) return false;
    // The unsigned char matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (unsigned char c : key)
        if (!std::isalnum(c)) return false;
    return true;
}

}  // namespace

void AdvertisementManager::ReadSettings(const engine::DataReader& reader) {
    const engine::DataReader mediation = reader.Object("mediation");
    mediationSdkKey = mediation.String("sdkKey");
    // The message names the key only: the value is a secret.
    if (!IsSdkKey(mediationSdkKey)) mediation.Fail("sdkKey", "must be 86 letters and digits");
    mediationRewardID = mediation.String("rewardedUnitId");
    mediationInterstitialID = mediation.String("interstitialUnitId");
    mediationBannerID = mediation.String("bannerUnitId");
    mediationMRecID = mediation.String("mrecUnitId");
    mediationAppOpenID = mediation.String("appOpenUnitId");
    // Awake hands these simulation values to AdServices, so they have to be filled in before it
    // runs.
    simulation.mediation = ads::AdSimulation::Read(mediation.Object("simulation"));
    mediation.WarnUnread();

    const engine::DataReader network = reader.Object("network");
    rewardNetworkIdT1 = network.StringOr("rewardedUnitId", "");
    interstitialNetworkIdT1 = network.StringOr("interstitialUnitId", "");
    bannerAdUnitId = network.StringOr("bannerUnitId", "");
    simulation.network = ads::AdSimulation::Read(network.Object("simulation"));
    simulation.consent = ads::ConsentSimulation::Read(network.Object("consent"));
    network.WarnUnread();
    reader.WarnUnread();
}

void AdvertisementManager::Awake() {
    // When the claim fails, services_ stays null. Start, Update and the show and hide calls test
    // for that and do nothing.
    if (!ClaimInstance()) return;
    services_ = std::make_unique<ads::AdServices>(simulation);
}

void AdvertisementManager::Start() {
    if (!services_) return;
    InitMediationSDK();
    // A count is read within what it can count to: one more ad must not overflow it.
    totalAdsCount = std::clamp(engine::PlayerPrefs::GetInt(kCountKey, 0), 0, kMaxAdsCount);
    ReadInstallTime();
    RequestConsent();
}

void AdvertisementManager::Update() {
    if (!services_ || !fullScreenAdPlaying) return;
    // Real time: the park's speed-ups and the race's pause must not change how
    // far apart two interstitials are.
    fullScreenAdCoolTime += engine::Time::UnscaledDeltaTime();
    // Only the network interstitial sets fullScreenAdPlaying, so this timer spaces out that ad.
    // Clearing both values lets the next one start a fresh count.
    if (fullScreenAdCoolTime > kInterstitialCoolDown) {
        fullScreenAdPlaying = false;
        fullScreenAdCoolTime = 0.0f;
    }
}

void AdvertisementManager::OnApplicationPause(bool paused) {
    // Runs on return to the foreground, which is the usual moment for an app-open ad.
    if (!paused && services_) ShowAdIfReady();
}

// ---- rewarded ----

void AdvertisementManager::ShowRewardedAds(std::function<void()> callback, std::function<void()> onClose) {
    if (!services_) return;
    // The purpose belongs to this request alone; a typed purpose left by an
    // earlier request that showed nothing must not ride along.
    const std::optional<AdvertisementType> type = std::exchange(advertisementType, std::nullopt);
    onAdResult = std::move(callback);
    onAdClose = std::move(onClose);
    PendingReward reward{true, type, nullptr};
    // The receiver is taken now rather than at payout, so a different booster registered while the
    // video plays does not get this reward.
    if (type == AdvertisementType::RoundBooster) reward.roundBooster = roundBoosterReceiver;

    if (rewardBasedVideo1 && rewardBasedVideo1->CanShowAd()) {
        isShowingAds = true;
        // Armed before Show, because StartRewardDelivery ignores a notification that finds nothing
        // armed. The mediation branch keeps the same order, and its reward comes back through the
        // event subscribed in InitializeMediationRewardedAds.
        pendingReward_ = reward;
        rewardBasedVideo1->Show([this](ads::AdReward) { StartRewardDelivery(); });
    } else if (services_->Mediation().IsRewardedAdReady(mediationRewardID)) {
        isShowingAds = true;
        pendingReward_ = reward;
        services_->Mediation().ShowRewardedAd(mediationRewardID);
    } else {
        Log::Info("Rewardvideo not ready");
        // Nothing will be shown, so neither callback is called and both are let go with whatever
        // they captured.
        onAdResult = nullptr;
        onAdClose = nullptr;
        pendingReward_ = {};
        return;
    }
    // Reached only when one of the two sources was asked to show a video; the early return above
    // keeps failed requests out of the count.
    CountFullScreenAd();
}

bool AdvertisementManager::IsVideoAvailable() const {
    if (!services_) return false;
    if (rewardBasedVideo1 && rewardBasedVideo1->CanShowAd()) return true;
    return services_->Mediation().IsRewardedAdReady(mediationRewardID);
}

void AdvertisementManager::ShowTypedRewardedAd(AdvertisementType type) {
    // Left in a field for ShowRewardedAds to take out at once. There are no callbacks here, so the
    // reward is paid by type alone.
    advertisementType = type;
    ShowRewardedAds(nullptr, nullptr);
}

void AdvertisementManager::StartRewardDelivery() {
    // One payout per shown ad, however many reward notifications arrive.
    if (!pendingReward_.armed) return;
    // Emptying pendingReward_ here is what makes a second notification stop at the check above.
    // The routine gets its own copy, so an ad that closes during the delay, which clears
    // pendingReward_ again, does not cancel a reward already earned.
    PendingReward reward = std::exchange(pendingReward_, {});
    StartRoutine(DeliverReward(std::exchange(onAdResult, nullptr), reward));
}

engine::Routine AdvertisementManager::DeliverReward(std::function<void()> callback, PendingReward reward) {
    // Real time, so a reward earned while the race is paused still arrives.
    co_await engine::RealtimeSeconds{kRewardDelay};
    if (callback) callback();
    PayTypedReward(reward);
    SendAnalytics(kRewardEvent);
}

void AdvertisementManager::PayTypedReward(const PendingReward& reward) {
    // A request without a type has been paid in full by its callback.
    if (!reward.type) return;
    AdRewardListener* park = AdRewardListener::Instance();
    switch (*reward.type) {
        case AdvertisementType::LevelUp:
            if (park) park->OnLevelUpRewardTripled();
            break;
        case AdvertisementType::PassiveIncome:
            if (park) park->OnPassiveIncomeTripled();
            break;
        case AdvertisementType::ProfitDoubled10Mins:
            if (park) park->OnProfitDoubled10Mins();
            break;
        case AdvertisementType::RoundBooster:
            // The reference is resolved only now, after the video and the delay, since the booster
            // may have been destroyed in between.
            if (RoundBoosterVideoReceiver* receiver = reward.roundBooster.Get())
                receiver->OnVideoWatched();
            else
                Log::Warning(
                    "AdvertisementManager: the round booster that asked for the video is gone; reward "
                    "dropped");
            break;
        case AdvertisementType::Drone:
            if (park) park->OnDroneAdWatched();
            break;
    }
}

void AdvertisementManager::RunOnAdClose() {
    // A reward not earned by the time the ad closes is never paid.
    pendingReward_ = {};
    // The callback is taken out of the field before it runs, and the pending reward is cleared
    // before that. A close handler may therefore ask for another video, and its new callbacks and
    // reward are not wiped here.
    if (auto onClose = std::exchange(onAdClose, nullptr)) onClose();
}

// ---- interstitial ----

void AdvertisementManager::ShowInterstitialAds() {
    if (!services_) return;
    // While the cool-down runs, the network ad is passed over and the mediation branch is tried
    // instead.
    if (interstitial1 && interstitial1->CanShowAd() && !fullScreenAdPlaying) {
        fullScreenAdPlaying = true;
        isShowingAds = true;
        // Update counts up from this zero until the cool-down has passed.
        fullScreenAdCoolTime = 0.0f;
        interstitial1->Show();
        CountFullScreenAd();
        SendAnalytics(kNetworkInterstitialEvent);
        Log::Error("ShowInterstitialAd");
    } else if (services_->Mediation().IsInterstitialReady(mediationInterstitialID)) {
        isShowingAds = true;
        services_->Mediation().ShowInterstitial(mediationInterstitialID);
        CountFullScreenAd();
        SendAnalytics(kMediationInterstitialEvent);
    }
}

// Mirrors the conditions of ShowInterstitialAds, so keep the two in step when either changes.
bool AdvertisementManager::IsInterstitialAvailable() const {
    if (!services_) return false;
    if (interstitial1 && interstitial1->CanShowAd() && !fullScreenAdPlaying) return true;
    return services_->Mediation().IsInterstitialReady(mediationInterstitialID);
}

// ---- banner, medium rectangle, app-open ----

void AdvertisementManager::ShowBanner() {
    if (!services_) return;
    // Remembered even when no banner has loaded yet. The load handlers read it later to decide
    // whether a newly arrived banner should appear.
    bannerWanted_ = true;
    if (isBannerLoaded) {
        if (bannerView) bannerView->Show();
        // Both banners sit at the bottom of the screen, so showing one always goes with hiding the
        // other.
        services_->Mediation().HideBanner(mediationBannerID);
    } else {
        if (bannerView) bannerView->Hide();
        services_->Mediation().ShowBanner(mediationBannerID);
    }
}

void AdvertisementManager::HideBanner() {
    if (!services_) return;
    // Without this, a banner that finishes loading later would show itself although the game has
    // hidden it.
    bannerWanted_ = false;
    if (bannerView) bannerView->Hide();
    services_->Mediation().HideBanner(mediationBannerID);
}

void AdvertisementManager::ShowMRecAds() {
    if (!services_) return;
    // Starts at level 4, since level 3 fails the test. Unlike a banner, a request made before the
    // ad has loaded is not remembered, so the caller has to ask again.
    if (isMRecAdLoaded && PlayerLevel() > 3) services_->Mediation().ShowMRec(mediationMRecID);
}

void AdvertisementManager::HideMRecAds() {
    if (services_) services_->Mediation().HideMRec(mediationMRecID);
}

void AdvertisementManager::ShowAdIfReady() {
    if (!services_) return;
    auto& mediation = services_->Mediation();
    // If another ad is up or none is ready, this only asks for a load, and a later call can show
    // the result. Called from OnMediationInitialized, it is also what requests the first app-open
    // ad.
    if (isShowingAds || !mediation.IsAppOpenAdReady(mediationAppOpenID)) {
        mediation.LoadAppOpenAd(mediationAppOpenID);
        return;
    }
    // Stays set until the hidden or display-failed handler clears it, which keeps a second
    // app-open ad from starting on top of this one.
    isShowingAds = true;
    mediation.ShowAppOpenAd(mediationAppOpenID);
    SendAnalytics(kAppOpenEvent);
}

// Both conditions must hold: enough full-screen ads counted for the given multiple of
// AD_COUNT_LIMIT, and an install older than kInstallAgeForOffers. With param 0 only the age
// decides, because the count is never negative.
bool AdvertisementManager::isVideoCountMeet(int param) const {
    const double installAge = (engine::DateTime::UtcNow() - installDateTime).TotalSeconds();
    return totalAdsCount >= param * AD_COUNT_LIMIT && installAge > kInstallAgeForOffers;
}

// ---- start-up ----

void AdvertisementManager::ReadInstallTime() {
    // Stored in one fixed, zone-free form (UTC, "yyyy-MM-dd HH:mm:ss"), so a
    // change of regional format or time zone cannot make it unreadable.
    const bool stored = engine::PlayerPrefs::HasKey(kInstallTimeKey);
    engine::DateTime parsed;
    // Parsed into a local, so installDateTime changes only when the stored text was readable.
    if (stored && engine::DateTime::TryParse(engine::PlayerPrefs::GetString(kInstallTimeKey), parsed)) {
        installDateTime = parsed;
        return;
    }
    if (stored)
        Log::Warning("AdvertisementManager: the stored first-start time cannot be read; counting from now");
    // Covers both a first start and unreadable text. The new time is saved, so later starts
    // measure the age from here.
    installDateTime = engine::DateTime::UtcNow();
    engine::PlayerPrefs::SetString(kInstallTimeKey, installDateTime.ToString());
    engine::PlayerPrefs::RequestFlush();
}

void AdvertisementManager::CountFullScreenAd() {
    totalAdsCount = std::min(totalAdsCount + 1, kMaxAdsCount);
    // Saved at each ad, so the total carries over to the next start, where Start reads it back.
    engine::PlayerPrefs::SetInt(kCountKey, totalAdsCount);
    engine::PlayerPrefs::RequestFlush();
}

void AdvertisementManager::SendAnalytics(std::string_view eventName) {
    Log::Info("AdvertisementManager: analytics event " + std::string(eventName));
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnDelaySendPrimaryEvent(std::string(eventName));
}

// Prefers the level supplied through currentPlayerLevel and otherwise falls back to the saved park
// level, with negative values raised to 0.
int AdvertisementManager::PlayerLevel() const {
    return currentPlayerLevel ? currentPlayerLevel()
                              : std::max(0, engine::PlayerPrefs::GetInt(kParkLevelKey, 0));
}

// ---- mediation service ----

void AdvertisementManager::InitMediationSDK() {
    auto& mediation = services_->Mediation();
    // Subscribed before InitializeSdk, so the event cannot be missed however soon initialisation
    // completes.
    mediation.OnSdkInitializedEvent.Subscribe([this] { OnMediationInitialized(); });
    mediation.SetSdkKey(mediationSdkKey);
    mediation.InitializeSdk();
}

// Ad units are set up only once the service reports it is ready. Each set-up step subscribes its
// handlers before it asks for an ad, so an early answer still finds them.
void AdvertisementManager::OnMediationInitialized() {
    InitializeMediationRewardedAds();
    InitializeMediationInterstitialAds();
    InitializeMediationBannerAds();
    InitializeMediationMRecAds();
    auto& mediation = services_->Mediation();
    mediation.OnAppOpenAdHiddenEvent.Subscribe([this](std::string) {
        isShowingAds = false;
        services_->Mediation().LoadAppOpenAd(mediationAppOpenID);
    });
    // Not in the original wiring: without it a failed app-open show would
    // leave isShowingAds set and no app-open ad would ever show again.
    mediation.OnAppOpenAdDisplayFailedEvent.Subscribe([this](std::string, AdError) {
        isShowingAds = false;
        services_->Mediation().LoadAppOpenAd(mediationAppOpenID);
    });
    ShowAdIfReady();
}

void AdvertisementManager::InitializeMediationRewardedAds() {
    auto& mediation = services_->Mediation();
    mediation.OnRewardedAdLoadedEvent.Subscribe([this](std::string) { retryMediationRewardAttempt = 0; });
    mediation.OnRewardedAdLoadFailedEvent.Subscribe([this](std::string, AdError) {
        ++retryMediationRewardAttempt;
        // The wait doubles with each failure in a row: 2 seconds after the first, 4 after the
        // second, up to 64 from the sixth on. Capping the exponent at 6 also keeps the shift
        // within an int. A successful load resets the count.
        const float delay = static_cast<float>(1 << std::min(6, retryMediationRewardAttempt));
        StartRoutine(LoadAfter(delay, AdSource::Mediation, AdFormat::Rewarded));
    });
    mediation.OnRewardedAdDisplayFailedEvent.Subscribe([this](std::string, AdError) {
        services_->Mediation().LoadRewardedAd(mediationRewardID);
        isShowingAds = false;
        // The video never played, so the reward armed for it is withdrawn.
        pendingReward_ = {};
    });
    mediation.OnRewardedAdHiddenEvent.Subscribe([this](std::string) {
        services_->Mediation().LoadRewardedAd(mediationRewardID);
        // Cleared before RunOnAdClose, because the close callback may start another video, which
        // sets the flag again.
        isShowingAds = false;
        RunOnAdClose();
    });
    mediation.OnRewardedAdReceivedRewardEvent.Subscribe(
        [this](std::string, ads::AdReward) { StartRewardDelivery(); });
    mediation.LoadRewardedAd(mediationRewardID);
}

void AdvertisementManager::InitializeMediationInterstitialAds() {
    auto& mediation = services_->Mediation();
    mediation.OnInterstitialLoadedEvent.Subscribe([this](std::string) { retryMediationInterAttempt = 0; });
    mediation.OnInterstitialLoadFailedEvent.Subscribe([this](std::string, AdError error) {
        ++retryMediationInterAttempt;
        // The same doubling wait as for rewarded videos, with a separate counter so that failures
        // of one format do not slow the other.
        const float delay = static_cast<float>(1 << std::min(6, retryMediationInterAttempt));
        Log::Error("OnInterstitialFailedEvent " + error.message);
        StartRoutine(LoadAfter(delay, AdSource::Mediation, AdFormat::Interstitial));
    });
    mediation.OnInterstitialDisplayFailedEvent.Subscribe([this](std::string, AdError) {
        services_->Mediation().LoadInterstitial(mediationInterstitialID);
        isShowingAds = false;
    });
    mediation.OnInterstitialHiddenEvent.Subscribe([this](std::string) {
        services_->Mediation().LoadInterstitial(mediationInterstitialID);
        isShowingAds = false;
    });
    mediation.LoadInterstitial(mediationInterstitialID);
}

void AdvertisementManager::InitializeMediationBannerAds() {
    auto& mediation = services_->Mediation();
    mediation.OnBannerAdLoadedEvent.Subscribe([this](std::string) {
        isMediationBannerLoaded = true;
        // Hidden until asked for, unless the game already asked and has no network banner.
        if (!bannerWanted_ || isBannerLoaded) services_->Mediation().HideBanner(mediationBannerID);
    });
    mediation.CreateBanner(mediationBannerID, ads::BannerPosition::BottomCenter);
    mediation.SetBannerBackgroundColor(mediationBannerID, engine::Color::black);
    // Covers a ShowBanner call made before the service was ready: the banner exists only from here
    // on, so the request is repeated.
    if (bannerWanted_ && !isBannerLoaded) mediation.ShowBanner(mediationBannerID);
}

void AdvertisementManager::InitializeMediationMRecAds() {
    auto& mediation = services_->Mediation();
    mediation.OnMRecAdLoadedEvent.Subscribe([this](std::string) {
        isMRecAdLoaded = true;
        // Loading alone never reveals the rectangle; ShowMRecAds does that once the flag above is
        // set.
        services_->Mediation().HideMRec(mediationMRecID);
    });
    // The unit identifier is a setting and stays out of the log; the error says what went wrong.
    mediation.OnMRecAdLoadFailedEvent.Subscribe(
        [](std::string, AdError error) { Log::Error("OnMRecAdLoadFailedEvent " + error.message); });
    mediation.CreateMRec(mediationMRecID, ads::BannerPosition::BottomCenter);
}

// ---- ad network ----

void AdvertisementManager::RequestConsent() {
    // The steps are nested because each depends on the answer to the one before: the consent
    // information is updated, then a form is shown if required. When both succeed, CanRequestAds
    // decides whether the network starts.
    services_->Consent().RequestConsentInfoUpdate({false}, [this](std::optional<AdError> error) {
        if (error) {
            Log::Error(error->message);
            InitNetworkSDK();
            return;
        }
        services_->Consent().LoadAndShowConsentFormIfRequired([this](std::optional<AdError> formError) {
            if (formError) {
                Log::Error(formError->message);
                return;
            }
            if (services_->Consent().CanRequestAds()) InitNetworkSDK();
        });
    });
}

void AdvertisementManager::InitNetworkSDK() {
    // More than one consent path leads here, so this flag makes sure the network is initialised
    // once, which also keeps the first loads and the banner from being set up twice.
    if (networkInitRequested_) return;
    networkInitRequested_ = true;
    services_->Network().Initialize([this] { OnNetworkInitialized(); });
}

void AdvertisementManager::OnNetworkInitialized() {
    // The two full-screen formats wait for the first-load delay, while the banner is created at
    // once.
    StartRoutine(LoadAfter(kNetworkFirstLoadDelay, AdSource::Network, AdFormat::Interstitial));
    StartRoutine(LoadAfter(kNetworkFirstLoadDelay, AdSource::Network, AdFormat::Rewarded));
    CreateNetworkBanner();
}

// One timer for first loads and retries of both sources. Exactly one of the four tests matches a
// supported pair, and other formats load nothing.
engine::Routine AdvertisementManager::LoadAfter(float seconds, AdSource source, AdFormat format) {
    // Real time: retries are about the network, not the game's clock.
    co_await engine::RealtimeSeconds{seconds};
    if (source == AdSource::Network && format == AdFormat::Interstitial) LoadNetworkInterstitial();
    if (source == AdSource::Network && format == AdFormat::Rewarded) LoadNetworkRewarded();
    if (source == AdSource::Mediation && format == AdFormat::Interstitial)
        services_->Mediation().LoadInterstitial(mediationInterstitialID);
    if (source == AdSource::Mediation && format == AdFormat::Rewarded)
        services_->Mediation().LoadRewardedAd(mediationRewardID);
}

void AdvertisementManager::LoadNetworkInterstitial() {
    // The old ad is released before a new one is requested. Until the callback delivers its
    // replacement, interstitial1 is null and ShowInterstitialAds falls back to mediation.
    if (interstitial1) {
        interstitial1->Destroy();
        interstitial1.reset();
    }
    Log::Info("Loading the interstitial ad.");
    services_->Network().LoadInterstitialAd(
        interstitialNetworkIdT1,
        [this](std::shared_ptr<ads::NetworkFullScreenAd> ad, std::optional<AdError> error) {
            if (error || !ad) {
                Log::Error("interstitial ad failed to load an ad with error : " +
                           (error ? error->message : std::string()));
                // Network retries wait the same time after every failure, unlike the growing waits
                // used for mediation.
                StartRoutine(LoadAfter(kNetworkRetryDelay, AdSource::Network, AdFormat::Interstitial));
                return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
            interstitial1 = ad;
            RegisterNetworkHandlers(ad, false);
        });
}

void AdvertisementManager::LoadNetworkRewarded() {
    // Same replacement order as for interstitials: while the next video loads, rewarded requests
    // go to mediation.
    if (rewardBasedVideo1) {
        rewardBasedVideo1->Destroy();
        rewardBasedVideo1.reset();
    }
    Log::Info("Loading the rewarded ad.");
    services_->Network().LoadRewardedAd(
        rewardNetworkIdT1,
        [this](std::shared_ptr<ads::NetworkFullScreenAd> ad, std::optional<AdError> error) {
            if (error || !ad) {
                Log::Error("Rewarded ad failed to load an ad with error : " +
                           (error ? error->message : std::string()));
                StartRoutine(LoadAfter(kNetworkRetryDelay, AdSource::Network, AdFormat::Rewarded));
                return;
            }
            Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
            rewardBasedVideo1 = ad;
            RegisterNetworkHandlers(ad, true);
        });
}

void AdvertisementManager::RegisterNetworkHandlers(const std::shared_ptr<ads::NetworkFullScreenAd>& ad,
                                                   bool rewarded) {
    // The handlers below outlive this call, so they capture the label by value.
    const std::string label = rewarded ? "Rewarded ad" : "Interstitial ad";
    ad->OnAdPaid.Subscribe([label](ads::AdValue value) {
        Log::Info(label + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
    });
    ad->OnAdImpressionRecorded.Subscribe([label] { Log::Info(label + " recorded an impression."); });
    ad->OnAdClicked.Subscribe([label] { Log::Info(label + " was clicked."); });
    ad->OnAdFullScreenContentOpened.Subscribe([label] { Log::Info(label + " full screen content opened."); });
    ad->OnAdFullScreenContentClosed.Subscribe([this, label, rewarded] {
        isShowingAds = false;
        Log::Info(label + " full screen content closed.");
        // Only a rewarded ad has a close callback and an unearned reward to settle; an
        // interstitial just loads its successor.
        if (rewarded) {
            LoadNetworkRewarded();
            RunOnAdClose();
        } else {
            LoadNetworkInterstitial();
        }
    });
    ad->OnAdFullScreenContentFailed.Subscribe([this, label, rewarded](AdError error) {
        Log::Error(label + " failed to open full screen content with error : " + error.message);
        isShowingAds = false;
        if (rewarded) {
            // Disarmed so that a late reward notification for an ad that never opened pays
            // nothing.
            pendingReward_ = {};
            LoadNetworkRewarded();
        } else {
            LoadNetworkInterstitial();
        }
    });
}

void AdvertisementManager::CreateNetworkBanner() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    auto& network = services_->Network();
    bannerView = network.CreateBannerView(
        bannerAdUnitId, ads::AdNetworkService::AnchoredAdaptiveBannerSize(engine::Screen::width()),
        ads::AdPosition::Bottom);
    bannerView->OnBannerAdLoaded.Subscribe([this] {
        // Set before ShowBanner is called, because that method reads it to choose the network
        // banner over the mediation one.
        isBannerLoaded = true;
        // Shown at once when the game wants a banner, taking over from the mediation one.
        if (bannerWanted_)
            ShowBanner();
        else if (bannerView)
            bannerView->Hide();
    });
    // Only the flag changes here; the next ShowBanner call sees it and turns to the mediation
    // banner.
    bannerView->OnBannerAdLoadFailed.Subscribe([this](AdError) { isBannerLoaded = false; });
    bannerView->LoadAd();
}
