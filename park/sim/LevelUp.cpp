/*
 * Runs the level-up reward panel from its opening event to a single payout. Opening fixes the
 * reward and the level, which both ways of collecting then share. The plain button pays at once,
 * while the video button only asks for an ad and the multiplied payout arrives later as an event.
 * The open_ flag ties these together: opening sets it, Pay clears it, and without it nothing is
 * paid.
 */
#include "park/sim/LevelUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/NiceCurrencyFormat.h"
#include "services/AdvertisementManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/SendDeltaEvent.h"

namespace {
void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
}

void SendOfferEvent(int32_t level) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnSendOfferEvent(level);
}
}  // namespace

void LevelUp::OnEnable() {
    buttons_.Bind(collectBtn, [this] { Collect(); });
    buttons_.Bind(x3CollectBtn, [this] { Collect3x(); });
    EventManager::StartListening(EventKind::OPEN_LEVEL_UP, this, &LevelUp::ShowLevelUp);
    EventManager::StartListening(EventKind::LEVEL_UP_REWARD_TRIPLED, this, &LevelUp::RewardTrippled);
}

void LevelUp::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::OPEN_LEVEL_UP, this, &LevelUp::ShowLevelUp);
    EventManager::StopListening(EventKind::LEVEL_UP_REWARD_TRIPLED, this, &LevelUp::RewardTrippled);
}

// Checked on each update while the panel is open, since a video can become available or run out in
// the meantime.
void LevelUp::Update() {
    if (!open_) return;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    const bool video = ads && ads->IsVideoAvailable();
    ButtonBindings::SetUsable(x3CollectBtn, video);
    if (x3AdBadge) x3AdBadge->SetActive(video);
}

void LevelUp::ShowLevelUp() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const int32_t level = GameManager::CurrentPlayLv();
    // Player levels above the top reward row all use that row.
    const int32_t row = std::min(level, kTopRewardLevel);
    reward = 0;
    // With a row profit of 500 and a location multiplier of 2 the reward is 1000. A negative
    // multiplier counts as 0, because casting it to unsigned would give a huge number. If no row
    // matches, the reward stays 0.
    for (const LevelParameters& parameters : manager->GetGlobalSettings().levels)
        if (parameters.level == row)
            reward = parameters.upgradeProfit *
                     static_cast<uint64_t>(std::max(0, manager->GetCurrentLocationSettings().multiplier));
    if (lvlUprewardTxt) lvlUprewardTxt->text = NiceCurrencyFormat::GetValue(reward);
    if (x3RewardTxt) x3RewardTxt->text = NiceCurrencyFormat::GetValue(reward * kVideoFactor);
    if (lvlTxt) lvlTxt->text = "Level " + std::to_string(level);
    lv = level;
    if (lvlUpPanel) lvlUpPanel->SetActive(true);
    open_ = true;
    // Sets the video button at once instead of on the next update; it must follow open_ = true, or
    // Update would return early.
    Update();
    Play(openPanelSfx);
}

void LevelUp::Collect() {
    if (!open_ || !Pay(reward)) return;
    Play(rewardSfx);
    SendOfferEvent(lv);
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (ads && GameManager::CurrentPlayLv() >= kInterstitialLevel) ads->ShowInterstitialAds();
}

// Leaves the panel open, so the plain reward can still be collected; if it is, a tripled payout
// that comes afterwards is dropped.
void LevelUp::Collect3x() {
    if (!open_) return;
    Play(buttonClickSfx);
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowRewardedAdToTrippleLevelUp();
}

void LevelUp::RewardTrippled() {
    // Paid once, while the panel is open: a late payout must not pay the last level again.
    if (!open_) {
        engine::Log::Warning("LevelUp: a tripled payout with no offer open; dropped");
        return;
    }
    if (!Pay(reward * kVideoFactor)) return;
    SendOfferEvent(lv);
    SendDeltaEvent::NamedEvent("playerLevelUpMultiplier_video");
    Play(rewardSfx);
}

bool LevelUp::Pay(uint64_t amount) {
    // Cleared before the coins are added, so a collect or payout triggered during this call finds
    // the offer closed.
    open_ = false;
    if (lvlUpPanel) lvlUpPanel->SetActive(false);
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning("LevelUp: the park is gone; the reward is dropped");
        return false;
    }
    manager->AddSoftCurrency(amount, manager->currentLocationNumber());
    EventManager::TriggerEvent(EventKind::SHOW_COIN_SPLASH);
    return true;
}
