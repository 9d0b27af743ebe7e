/*
 * Runs the ten-minute doubling and keeps the shared cash multiplier. A tap counts a pending video
 * and asks for the ad; the payout event uses up one pending video and starts or extends the timer;
 * Update counts down and EndDoubling takes the factor back. The 30-second booster's events use the
 * same doubling and halving, so each doubling must be matched by one halving.
 */
#include "park/sim/BoostButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/Utilities.h"
#include "services/AdvertisementManager.h"
#include "services/AudioManager.h"
#include "services/SendDeltaEvent.h"

void BoostButtons::OnEnable() {
    buttons_.Bind(doubleProfit10MinsBtn, [this] { DoubleProfit10Mins(); });
    EventManager::StartListening(EventKind::PROFIT_DOUBLED_10MINS, this,
                                 &BoostButtons::DoubleProfit10MinsSuccess);
    EventManager::StartListening(EventKind::PROFIT_DOUBLED_30SECS, this, &BoostButtons::ProfitDoubled);
    EventManager::StartListening(EventKind::PROFIT_DOUBLED_30SECS_ENDED, this,
                                 &BoostButtons::ProfitDoubleStopped);
}

void BoostButtons::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::PROFIT_DOUBLED_10MINS, this,
                                &BoostButtons::DoubleProfit10MinsSuccess);
    EventManager::StopListening(EventKind::PROFIT_DOUBLED_30SECS, this, &BoostButtons::ProfitDoubled);
    EventManager::StopListening(EventKind::PROFIT_DOUBLED_30SECS_ENDED, this,
                                &BoostButtons::ProfitDoubleStopped);
    // Payouts are not heard while disabled, and a count left over would let a later stray one
    // through.
    pendingVideos_ = 0;
}

void BoostButtons::Start() {
    // The multiplier is static and outlives the component, so a factor left from an earlier scene
    // is cleared here.
    cashMultiplier = 1;
    boosted10Min = false;
    if (doubleTimer) doubleTimer->SetActive(false);
}

void BoostButtons::Update() {
    if (!boosted10Min) return;
    // Unscaled time keeps the speed booster from shortening the ten minutes.
    double10minTimer -= engine::Time::UnscaledDeltaTime();
    if (double10MinTxt) double10MinTxt->text = Utilities::FloatToTime(double10minTimer, "#00:00");
    if (double10minTimer > 0.0f) return;
    double10minTimer = 0.0f;
    EndDoubling();
}

void BoostButtons::DoubleProfit10Mins() {
    if (boosted10Min) return;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (!ads) return;
    // Counted before the ad call, so a payout that arrives during the call is accepted. Two taps
    // before the first payout leave two pending.
    ++pendingVideos_;
    ads->ShowRewardedAdToDoubleProfitFor10Mins();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(buttonClickSfx);
}

void BoostButtons::DoubleProfit10MinsSuccess() {
    // Paid once per video asked for: a stray or repeated payout would double the tickets for good.
    if (pendingVideos_ <= 0) {
        engine::Log::Warning("BoostButtons: a ten-minute doubling nobody asked for; dropped");
        return;
    }
    --pendingVideos_;
    // A second doubling while one runs adds its ten minutes; the tickets stay doubled once.
    if (boosted10Min) {
        // With 200 seconds left the timer goes to 800.
        double10minTimer += kDoubleSeconds;
    } else {
        boosted10Min = true;
        ProfitDoubled();
        double10minTimer = kDoubleSeconds;
    }
    if (doubleTimer) doubleTimer->SetActive(true);
    ButtonBindings::SetUsable(doubleProfit10MinsBtn, false);
    SendDeltaEvent::NamedEvent("profitBooster_video");
}

void BoostButtons::ProfitDoubled() {
    cashMultiplier *= 2;
}

void BoostButtons::ProfitDoubleStopped() {
    cashMultiplier /= 2;
    // Halving 1 gives 0 in whole numbers, and no later doubling could lift the multiplier from 0
    // again.
    if (cashMultiplier <= 0) cashMultiplier = 1;
}

void BoostButtons::EndDoubling() {
    ProfitDoubleStopped();
    boosted10Min = false;
    if (doubleTimer) doubleTimer->SetActive(false);
    ButtonBindings::SetUsable(doubleProfit10MinsBtn, true);
    // Sent last, so listeners find the multiplier, flag and button already restored.
    EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_10MINS_ENDED);
}
