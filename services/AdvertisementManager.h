#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/PersistentInstance.h"
#include "services/AdvertisementType.h"
#include "services/RoundBoosterVideoReceiver.h"
#include "services/ads/AdServices.h"

namespace engine {
class DataReader;
}

// The one entry point through which both game modes show ads. Rewarded ads
// and interstitials come from the ad network first and the mediation service
// second; the medium rectangle and the app-open ad from mediation only.
// Created in the start-up scene; survives scene loads.
class AdvertisementManager : public PersistentInstance<AdvertisementManager> {
  public:
    // The purpose of the next rewarded ad. It is taken by the next
    // ShowRewardedAds call and cleared there, so a plain call never pays out
    // a typed reward left from an earlier one.
    std::optional<AdvertisementType> advertisementType;
    // Editor settings (data/Ads.json); never logged.
    std::string mediationRewardID;
    std::string mediationInterstitialID;
    std::string mediationBannerID;
    std::string mediationMRecID;
    std::string mediationAppOpenID;
    bool isMediationBannerLoaded = false;
    bool isMRecAdLoaded = false;
    int retryMediationRewardAttempt = 0;
    int retryMediationInterAttempt = 0;
    float fullScreenAdCoolTime = 0.0f;
    bool fullScreenAdPlaying = false;
    std::string rewardNetworkIdT1;
    std::string interstitialNetworkIdT1;
    std::string bannerAdUnitId;
    std::shared_ptr<ads::NetworkFullScreenAd> interstitial1;
    std::shared_ptr<ads::NetworkFullScreenAd> rewardBasedVideo1;
    std::shared_ptr<ads::NetworkBannerView> bannerView;
    bool isBannerLoaded = false;
    std::function<void()> onAdResult;
    std::function<void()> onAdClose;
    engine::DateTime installDateTime;
    bool isShowingAds = false;

    std::string mediationSdkKey;  // editor setting; never logged
    ads::AdServicesSettings simulation;
    // The park's round-booster manager, while it exists.
    engine::Ref<RoundBoosterVideoReceiver> roundBoosterReceiver;
    // The park's player level; by default the level the park stores on every level-up.
    std::function<int()> currentPlayerLevel;

    static constexpr engine::ContextValue<int, struct AdvertisementManagerAdsCount> totalAdsCount{};
    static constexpr int AD_COUNT_LIMIT = 4;
    static constexpr float kInterstitialCoolDown = 30.0f;
    static constexpr float kRewardDelay = 0.25f;
    static constexpr float kNetworkFirstLoadDelay = 6.0f;
    static constexpr float kNetworkRetryDelay = 60.0f;
    static constexpr double kInstallAgeForOffers = 600.0;

    // Fills the editor settings from data/Ads.json; bad values are DataErrors naming the key.
    void ReadSettings(const engine::DataReader& reader);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void ShowRewardedAds(std::function<void()> callback, std::function<void()> onClose);
    bool IsVideoAvailable() const;
    void ShowRewardedAdToTrippleLevelUp() { ShowTypedRewardedAd(AdvertisementType::LevelUp); }
    void ShowRewardedAdToTripplePassiveIncome() { ShowTypedRewardedAd(AdvertisementType::PassiveIncome); }
    void ShowRewardedAdToDoubleProfitFor10Mins() {
        ShowTypedRewardedAd(AdvertisementType::ProfitDoubled10Mins);
    }
    void ShowRewardedAdToActivateRoundBooster() { ShowTypedRewardedAd(AdvertisementType::RoundBooster); }
    void ShowRewardedAdDrone() { ShowTypedRewardedAd(AdvertisementType::Drone); }

    void ShowInterstitialAds();
    void ShowHighInterstitialAd() { ShowInterstitialAds(); }
    bool IsInterstitialAvailable() const;

    void ShowBanner();
    void HideBanner();
    void ShowMRecAds();
    void HideMRecAds();
    bool isMRecAdsLoaded() const { return isMRecAdLoaded; }
    bool isVideoCountMeet(int param) const;
    void ShowAdIfReady();

    // The simulated services behind the manager; null on a duplicate.
    ads::AdServices* Services() const { return services_.get(); }

    // The analytics events the manager sends for ads shown.
    static constexpr std::string_view kRewardEvent = "total_reward";
    static constexpr std::string_view kNetworkInterstitialEvent = "network_interstitial_shown";
    static constexpr std::string_view kMediationInterstitialEvent = "mediation_interstitial_shown";
    static constexpr std::string_view kAppOpenEvent = "mediation_app_open_shown";

  private:
    // What a shown rewarded ad pays out, fixed when it is shown.
    struct PendingReward {
        bool armed = false;
        std::optional<AdvertisementType> type;
        engine::Ref<RoundBoosterVideoReceiver> roundBooster;
    };

    void ShowTypedRewardedAd(AdvertisementType type);
    void ReadInstallTime();
    void CountFullScreenAd();
    void SendAnalytics(std::string_view eventName);
    int PlayerLevel() const;

    void InitMediationSDK();
    void OnMediationInitialized();
    void InitializeMediationRewardedAds();
    void InitializeMediationInterstitialAds();
    void InitializeMediationBannerAds();
    void InitializeMediationMRecAds();
    void RequestConsent();
    void InitNetworkSDK();
    void OnNetworkInitialized();

    void LoadNetworkInterstitial();
    void LoadNetworkRewarded();
    void RegisterNetworkHandlers(const std::shared_ptr<ads::NetworkFullScreenAd>& ad, bool rewarded);
    void CreateNetworkBanner();
    void StartRewardDelivery();
    void RunOnAdClose();

    engine::Routine LoadAfter(float seconds, ads::AdSource source, ads::AdFormat format);
    engine::Routine DeliverReward(std::function<void()> callback, PendingReward reward);
    void PayTypedReward(const PendingReward& reward);

    std::unique_ptr<ads::AdServices> services_;
    PendingReward pendingReward_;
    bool bannerWanted_ = true;
    bool networkInitRequested_ = false;
};
