/*
 * Shows the offline earnings once the scene starts and pays them out when the player collects.
 * ShowPassiveIncome fixes the amount and opens the offer; Collect, or RewardTrippled once the
 * video event arrives, then ends it through Pay. The open_ flag ties these together: it is set
 * only while an offer awaits payment, and each way to a payout checks it first.
 */
#include "park/sim/PassiveIncome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/NiceCurrencyFormat.h"
#include "services/AdvertisementManager.h"
#include "services/AudioManager.h"
#include "services/SendDeltaEvent.h"

namespace {
void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
}
}  // namespace

void PassiveIncome::OnEnable() {
    // Closing the panel collects the plain amount too, so dismissing it loses nothing.
    buttons_.Bind(collectBtn, [this] { Collect(); });
    buttons_.Bind(closeBtn, [this] { Collect(); });
    buttons_.Bind(x3CollectBtn, [this] { CollectX3(); });
    EventManager::StartListening(EventKind::PASSIVE_INCOME_TRIPLED, this, &PassiveIncome::RewardTrippled);
}

void PassiveIncome::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::PASSIVE_INCOME_TRIPLED, this, &PassiveIncome::RewardTrippled);
}

void PassiveIncome::Start() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->passiveIncome > 0) ShowPassiveIncome();
}

void PassiveIncome::Update() {
    if (!open_) return;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    const bool video = ads && ads->IsVideoAvailable();
    // Checked every frame while the offer is open, because a video can become available or run out
    // in the meantime.
    ButtonBindings::SetUsable(x3CollectBtn, video);
    if (x3AdBadge) x3AdBadge->SetActive(video);
}

void PassiveIncome::ShowPassiveIncome() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // In 64 bits: a long absence at a rich location would overflow 32.
    passiveIncome = static_cast<uint64_t>(std::max(0, manager->passiveIncome)) *
                    static_cast<uint64_t>(std::max(0, manager->GetCurrentLocationSettings().multiplier));
    if (passiveIncomeTxt) passiveIncomeTxt->text = NiceCurrencyFormat::GetValue(passiveIncome);
    if (x3PassiveIncomeTxt)
        x3PassiveIncomeTxt->text = NiceCurrencyFormat::GetValue(passiveIncome * kVideoFactor);
    // The fields are whole days, hours within the day and minutes within the hour: 1500 minutes
    // read 1D:1H:0M. A negative span, as after a clock change, shows as zero.
    if (timePassedTxt) {
        const int64_t minutes =
            std::max<int64_t>(0, static_cast<int64_t>(manager->timePassed.TotalMinutes()));
        timePassedTxt->text = std::to_string(minutes / (24 * 60)) + "D:" + std::to_string(minutes / 60 % 24) +
                              "H:" + std::to_string(minutes % 60) + "M";
    }
    if (passiveIncomePanel) passiveIncomePanel->SetActive(true);
    // Must precede the Update call, which returns at once while the offer is closed and would
    // leave the video button in its old state.
    open_ = true;
    Update();
    SendDeltaEvent::NamedEvent("offlineEarnings_shown");
    Play(openPanelSfx);
}

void PassiveIncome::Collect() {
    if (!open_) return;
    if (Pay(passiveIncome)) Play(rewardSfx);
}

// Only asks for the video; nothing is paid and the offer stays open until the tripled event
// arrives, so the plain amount can still be collected if no video is shown.
void PassiveIncome::CollectX3() {
    if (!open_) return;
    Play(buttonClickSfx);
    if (AdvertisementManager* ads = AdvertisementManager::Instance())
        ads->ShowRewardedAdToTripplePassiveIncome();
}

void PassiveIncome::RewardTrippled() {
    // Paid once, while the offer is open: a second payout would hand out the earnings again.
    if (!open_) {
        engine::Log::Warning("PassiveIncome: a tripled payout with no offer open; dropped");
        return;
    }
    // Tripling can't overflow: both factors of the amount are below 2^31, so the result stays
    // under 3 * 2^62, within 64 bits.
    if (!Pay(passiveIncome * kVideoFactor)) return;
    SendDeltaEvent::NamedEvent("offlineEarningsMultiplier_video");
    Play(rewardSfx);
}

bool PassiveIncome::Pay(uint64_t amount) {
    // Closed before the money moves, so a handler of the events below that calls back in finds no
    // open offer.
    open_ = false;
    if (passiveIncomePanel) passiveIncomePanel->SetActive(false);
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning("PassiveIncome: the park is gone; the offline earnings are dropped");
        return false;
    }
    // Clears the source as well, or the next Start would offer the same earnings again.
    manager->passiveIncome = 0;
    manager->AddSoftCurrency(amount, manager->currentLocationNumber());
    EventManager::TriggerEvent(EventKind::SHOW_COIN_SPLASH);
    return true;
}
