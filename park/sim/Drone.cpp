/*
 * Runs a bonus that flies in on a timer and pays coins into the current location. Update counts
 * towards the period and calls SendDrone, which builds the flight as a tween sequence;
 * DisableDrone ends it, parks the drone and starts the count again. A tap goes through
 * DroneClicked to the tenfold panel or straight to a video, whose payout returns over the event
 * bus into AdWatched. The open flags decide what may be paid, and each is cleared before its
 * payout, so a repeated tap or event finds nothing left to pay.
 */
#include "park/sim/Drone.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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

void Drone::OnEnable() {
    buttons_.Bind(droneBtn, [this] { DroneClicked(); });
    buttons_.Bind(closeRewardBtn, [this] { ClosePanel(); });
    buttons_.Bind(get10xRewardBtn, [this] { WatchAd(); });
    buttons_.Bind(close10xRewardBtn, [this] { Close10xPanel(); });
    EventManager::StartListening(EventKind::DRONE_AD_WATCHED, this, &Drone::AdWatched);
}

// The bus matches a subscription by object and method, so this must name the same pair that
// OnEnable passed.
void Drone::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::DRONE_AD_WATCHED, this, &Drone::AdWatched);
}

void Drone::Update() {
    // Below the first level the count stands still rather than building up for later.
    if (timerActive && GameManager::CurrentPlayLv() >= kFirstLevel) timer += engine::Time::DeltaTime();
    AdvertisementManager* ads = AdvertisementManager::Instance();
    // The timer may run past the period while no video is ready: with a period of 60 and a video
    // that arrives at 75 seconds, the drone leaves on that frame.
    if (timerActive && timer >= period && ads && ads->IsVideoAvailable()) SendDrone();
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 touch = engine::Input::mousePosition();
        // Moves the origin from the screen's corner to its centre. On a screen 1000 pixels wide a
        // touch at 800 gives 300, and a canvas scale of 2 makes that 150 units.
        const int x = static_cast<int>(touch.x) - engine::Screen::width() / 2;
        const int y = static_cast<int>(touch.y) - engine::Screen::height() / 2;
        // Screen pixels to the canvas units the drone moves in.
        const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        lastTouchPosition = {static_cast<float>(x) / scale, static_cast<float>(y) / scale};
    }
}

void Drone::SendDrone() {
    // Stays off until DisableDrone has parked the drone, so flight time does not count towards the
    // next period and Update cannot start a second flight over this one.
    timerActive = false;
    timer = 0.0f;
    flying_ = true;
    if (droneBtn) droneBtn->interactable = true;
    if (!droneTransform) return;
    droneTransform->transform().localScale = engine::Vector3::one;
    if (droneSequence) droneSequence->Kill();
    droneSequence = engine::Tweens::NewSequence(this);
    // Two random stops come before the last touch position. The draw starts at 1 because waypoint
    // 0 is the parking place; with fewer than two waypoints the stops are skipped.
    const int last = static_cast<int>(waypoints.size()) - 1;
    for (int hop = 0; hop < 2 && last >= 1; ++hop) {
        const engine::Vector2 to = waypoints[engine::Random::Range(1, last + 1)];
        droneSequence->Append(engine::Tweens::AnchorPos(*droneTransform, to, moveSeconds));
        droneSequence->Append(Wiggle());
    }
    droneSequence->Append(engine::Tweens::AnchorPos(*droneTransform, lastTouchPosition, moveSeconds));
    droneSequence->Append(Wiggle());
    // An untouched flight ends itself here. With moveSeconds at 1, three moves and three wiggles
    // of 0.8 seconds leave about 5.4 seconds to tap.
    droneSequence->AppendCallback([this] { DisableDrone(); });
    droneSequence->SetUpdate(true);
    SendDeltaEvent::NamedEvent("appearFlyingDuck");
}

engine::SequencePtr Drone::Wiggle() {
    auto wiggle = engine::Tweens::NewSequence(this);
    for (int k = 0; k < 2; ++k) {
        wiggle->Append(engine::Tweens::Scale(droneTransform->transform(), 1.1f, 0.2f));
        wiggle->Append(engine::Tweens::Scale(droneTransform->transform(), 1.0f, 0.2f));
    }
    return wiggle;
}

void Drone::DisableDrone() {
    if (droneSequence) {
        // The member is emptied before the kill, so code that looks at droneSequence meanwhile
        // finds no flight. This also runs from the sequence's own last callback.
        auto running = std::exchange(droneSequence, nullptr);
        running->Kill();
    }
    flying_ = false;
    if (droneBtn) droneBtn->interactable = false;
    if (!droneTransform || waypoints.empty()) {
        // With nowhere to fly back to, the count restarts at once instead of when the parking move
        // completes.
        timerActive = true;
        return;
    }
    engine::Tweens::AnchorPos(*droneTransform, waypoints[0], 1.0f)->SetTarget(this).OnComplete([this] {
        // Parked out of sight, and folded away so that no window shape shows it.
        droneTransform->transform().localScale = engine::Vector3::zero;
        timerActive = true;
    });
}

uint64_t Drone::CalculateReward() const {
    GameManager* manager = GameManager::Instance();
    if (!manager) return 0;
    const LocationSettings& settings = manager->GetCurrentLocationSettings();
    if (settings.slidesLevels.empty()) return 0;
    const int32_t level = manager->CurrentLocation().slidesLevel;
    // Levels count from 1 and rows from 0; a level outside the table takes the nearest row.
    const size_t row =
        std::min(static_cast<size_t>(std::max(level - 1, 0)), settings.slidesLevels.size() - 1);
    const uint64_t base = settings.slidesLevels[row].nextLevelPrice;
    // The share of the slide price falls as slides improve. A price of 1000 with multiplier 1
    // gives 1200 at level 3, 850 at level 5 and 450 at level 8.
    const float factor = level < 4 ? 1.2f : level < 8 ? 0.85f : 0.45f;
    return static_cast<uint64_t>(static_cast<float>(base) * factor) *
           static_cast<uint64_t>(std::max(0, settings.multiplier));
}

void Drone::DroneClicked() {
    if (!flying_) return;
    if (droneX10Reward) {
        // The full amount is what the video pays, and closing the panel pays a tenth. The division
        // drops the remainder: 1205 becomes 120, and the video then pays 1200.
        reward = CalculateReward() / kVideoFactor;
        if (rewardOriginalTxt) rewardOriginalTxt->text = NiceCurrencyFormat::GetValue(reward);
        if (reward10xTxt) reward10xTxt->text = NiceCurrencyFormat::GetValue(reward * kVideoFactor);
        AdvertisementManager* ads = AdvertisementManager::Instance();
        ButtonBindings::SetUsable(get10xRewardBtn, ads && ads->IsVideoAvailable());
        if (droneReward10xPanel) droneReward10xPanel->SetActive(true);
        tenfoldOpen_ = true;
        // Holds the flight while the player decides; otherwise its last callback would park the
        // drone behind the open panel.
        if (droneSequence) droneSequence->Pause();
        return;
    }
    plainVideoAsked_ = true;
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowRewardedAdDrone();
}

void Drone::ClosePanel() {
    if (!plainRewardOpen_) return;
    plainRewardOpen_ = false;
    if (droneRewardPanel) droneRewardPanel->SetActive(false);
    Pay(reward);
    Play(closePanelSfx);
}

void Drone::WatchAd() {
    if (!tenfoldOpen_) return;
    // The offer stays open while the video runs, because AdWatched pays the tenfold amount only if
    // it still is.
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowRewardedAdDrone();
}

void Drone::Close10xPanel() {
    if (!tenfoldOpen_) return;
    tenfoldOpen_ = false;
    if (droneReward10xPanel) droneReward10xPanel->SetActive(false);
    DisableDrone();
    Pay(reward);
    Play(closePanelSfx);
}

void Drone::AdWatched() {
    // Only the offer on screen pays, once: a second payout would repeat the tenfold reward.
    if (tenfoldOpen_) {
        tenfoldOpen_ = false;
        if (droneReward10xPanel) droneReward10xPanel->SetActive(false);
        Pay(reward * kVideoFactor);
        Play(closePanelSfx);
        DisableDrone();
    } else if (plainVideoAsked_) {
        plainVideoAsked_ = false;
        ShowPlainReward();
    } else {
        engine::Log::Warning("Drone: a drone video paid with no offer open; dropped");
        return;
    }
    SendDeltaEvent::NamedEvent("watchFlyingDuck_video");
}

void Drone::ShowPlainReward() {
    if (droneRewardPanel) droneRewardPanel->SetActive(true);
    Play(openPanelSfx);
    DisableDrone();
    // Worked out when the video pays, not at the tap, and kept so that ClosePanel pays the sum
    // shown.
    reward = CalculateReward();
    if (rewardTxt) rewardTxt->text = NiceCurrencyFormat::GetValue(reward);
    plainRewardOpen_ = true;
}

void Drone::Pay(uint64_t amount) {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Warning("Drone: the park is gone; the reward is dropped");
        return;
    }
    EventManager::TriggerEvent(EventKind::SHOW_COIN_SPLASH);
    manager->AddSoftCurrency(amount, manager->currentLocationNumber());
}
