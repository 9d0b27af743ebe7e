/*
 * Drives the park's upgrade buttons: their level and price texts, whether they can be pressed, and
 * how a press is paid for. ApplyButtonState decides between coins, a video and a disabled button,
 * and records the video case by showing the ad badge; Buy later reads that badge to choose the
 * payment, so both must be given the same one. Upgrade events from the bus refresh the price text
 * and spawn a short animation, while usability is recomputed on currency changes and location
 * switches.
 */
#include "park/screens/UpgradeButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/NiceCurrencyFormat.h"
#include "services/AdvertisementManager.h"

namespace {

// Returns null for a missing button or too few children, so callers can skip a caption the button
// does not have.
engine::Text* ChildText(engine::Button* button, size_t index) {
    if (!button) return nullptr;
    const auto& children = button->transform().Children();
    return index < children.size() ? children[index]->gameObject()->GetComponentInChildren<engine::Text>(true)
                                   : nullptr;
}

int32_t CurrentLevel(const GameManager& manager, ParkUpgrade upgrade) {
    const LocationData& location = manager.CurrentLocation();
    switch (upgrade) {
        case ParkUpgrade::Speed:
            return location.slidingPeriodLevel;
        case ParkUpgrade::Ticket:
            return location.ticketLevel;
        case ParkUpgrade::Slides:
            return location.slidesLevel;
        case ParkUpgrade::LobbyCapacity:
            return location.lobbyCapacityLevel;
        case ParkUpgrade::QueueCapacity:
            return location.queueCapacityLevel;
        case ParkUpgrade::QueueFrequency:
            return location.customerFrequencyLevel;
        // An ornament is picked by name, which is not passed here, so there is no single level to
        // return.
        case ParkUpgrade::Ornament:
            return 0;
    }
    return 0;
}

}  // namespace

void UpgradeButtons::Awake() {
    loadedAt_ = engine::Time::Elapsed();
}

void UpgradeButtons::OnEnable() {
    buttons_.Bind(upgradeSpeedBtn, [this] { UpgradeSpeed(); });
    buttons_.Bind(upgradeTicketBtn, [this] { UpgradeTicket(); });
    buttons_.Bind(upgradeSlidesBtn, [this] { UpgradeSlides(); });
    for (engine::Button* castle : {castleBtn, upgradeCastleNotificationBtn})
        buttons_.Bind(castle, [] { EventManager::TriggerEvent(EventKind::OPEN_CASTLE_MENU); });
    buttons_.Bind(ornamentBtn, [] { EventManager::TriggerEvent(EventKind::OPEN_ORNAMENT_MENU); });
    buttons_.Bind(locationsBtn, [] { EventManager::TriggerEvent(EventKind::OPEN_LOCATIONS_MENU); });
    buttons_.Bind(slideAquaBtn, [this] { OnSwitchMainScene(); });
    EventManager::StartListening(EventKind::PLAYER_SOFT_CURRENCY_UPDATED, this,
                                 &UpgradeButtons::UpdateButtonStates);
    EventManager::StartListening(EventKind::UPGRADE_SPEED, this, &UpgradeButtons::OnSpeedUpgraded);
    EventManager::StartListening(EventKind::UPGRADE_TICKET, this, &UpgradeButtons::OnTicketUpgraded);
    EventManager::StartListening(EventKind::UPGRADE_SLIDES, this, &UpgradeButtons::OnSlidesUpgraded);
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &UpgradeButtons::LocationSwitched);
}

void UpgradeButtons::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::PLAYER_SOFT_CURRENCY_UPDATED, this,
                                &UpgradeButtons::UpdateButtonStates);
    EventManager::StopListening(EventKind::UPGRADE_SPEED, this, &UpgradeButtons::OnSpeedUpgraded);
    EventManager::StopListening(EventKind::UPGRADE_TICKET, this, &UpgradeButtons::OnTicketUpgraded);
    EventManager::StopListening(EventKind::UPGRADE_SLIDES, this, &UpgradeButtons::OnSlidesUpgraded);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &UpgradeButtons::LocationSwitched);
}

void UpgradeButtons::Start() {
    LocationSwitched();
}

void UpgradeButtons::ApplyButtonState(engine::Button* button, engine::GameObject* adBadge,
                                      ParkUpgrade upgrade, const std::string& ornamentName) {
    GameManager* manager = GameManager::Instance();
    // Empty when there is no manager or no next level to buy, and then neither coins nor a video
    // can enable the button.
    const auto price = manager ? manager->NextLevelPrice(upgrade, ornamentName) : std::nullopt;
    const bool affordable = price && manager->softCurrency() >= *price;
    AdvertisementManager* ads = AdvertisementManager::Instance();
    // A video is considered once coins fall short: with 300 coins, a price of 500, player level 3
    // and a video ready, the button is usable and badged; at level 2 it is disabled, and with 500
    // coins it is usable without the badge.
    const bool byVideo =
        !affordable && price && GameManager::CurrentPlayLv() >= kVideoLevel && ads && ads->IsVideoAvailable();
    ButtonBindings::SetUsable(button, affordable || byVideo);
    if (adBadge) adBadge->SetActive(byVideo);
}

void UpgradeButtons::Buy(ParkUpgrade upgrade, const engine::GameObject* adBadge,
                         const std::string& ornamentName) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The badge is the offer the player saw, so it decides the payment and video availability is
    // not asked again here. Upgrade gets false on this path and true after a rewarded video.
    if (!adBadge || !adBadge->activeSelf()) {
        manager->Upgrade(upgrade, ornamentName, false);
        return;
    }
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (!ads) return;
    const int location = manager->currentLocationNumber();
    // The callback keeps copies because it can run after Buy has returned, when the ornamentName
    // reference may no longer be valid.
    ads->ShowRewardedAds(
        [upgrade, ornamentName, location] {
            GameManager* park = GameManager::Instance();
            // The level was offered for the location on screen then; nowhere else.
            if (!park || park->currentLocationNumber() != location) {
                engine::Log::Warning(
                    "UpgradeButtons: the park that offered the upgrade is gone; reward dropped");
                return;
            }
            park->Upgrade(upgrade, ornamentName, true);
        },
        nullptr);
}

void UpgradeButtons::Press(ParkUpgrade upgrade, engine::GameObject* adBadge) {
    Buy(upgrade, adBadge);
}

void UpgradeButtons::UpdateButtonStates() {
    ApplyButtonState(upgradeSpeedBtn, speedAdObject, ParkUpgrade::Speed);
    ApplyButtonState(upgradeTicketBtn, ticketAdObject, ParkUpgrade::Ticket);
    ApplyButtonState(upgradeSlidesBtn, sliderAdObject, ParkUpgrade::Slides);
}

void UpgradeButtons::UpdatePrice(ParkUpgrade upgrade, engine::Button* button) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (engine::Text* level = ChildText(button, 0))
        level->text = "Level " + std::to_string(CurrentLevel(*manager, upgrade));
    if (engine::Text* price = ChildText(button, 1)) {
        const auto next = manager->NextLevelPrice(upgrade);
        // No next price means the top level is reached and shows as MAX; a price of 0 is still a
        // price and shows as Free.
        price->text = next ? PriceText(*next) : "MAX";
    }
}

void UpgradeButtons::UpdateSpeedPrice() {
    UpdatePrice(ParkUpgrade::Speed, upgradeSpeedBtn);
}

void UpgradeButtons::UpdateTicketPrice() {
    UpdatePrice(ParkUpgrade::Ticket, upgradeTicketBtn);
}

void UpgradeButtons::UpdateSlidesPrice() {
    UpdatePrice(ParkUpgrade::Slides, upgradeSlidesBtn);
}

void UpgradeButtons::LocationSwitched() {
    UpdateButtonStates();
    UpdateSpeedPrice();
    UpdateTicketPrice();
    UpdateSlidesPrice();
    // Calling an empty std::function throws, so an unset source falls back to 1.
    if (slideAquaLevel)
        slideAquaLevel->text = "Challenge " + std::to_string(totalTrackLevel ? totalTrackLevel() : 1);
}

// Refreshes the texts but not whether the button can be pressed, which follows the currency event.
void UpgradeButtons::OnSpeedUpgraded() {
    UpdateSpeedPrice();
    SpawnLevelUpText(upgradeSpeedBtn);
}

void UpgradeButtons::OnTicketUpgraded() {
    UpdateTicketPrice();
    SpawnLevelUpText(upgradeTicketBtn);
}

void UpgradeButtons::OnSlidesUpgraded() {
    UpdateSlidesPrice();
    SpawnLevelUpText(upgradeSlidesBtn);
}

void UpgradeButtons::SpawnLevelUpText(engine::Button* button) {
    // Upgrade events in the first second after Awake show no animation: loaded at 12.0, one at
    // 12.8 is ignored and one at 13.5 is shown.
    if (!levelUpText || !button || engine::Time::Elapsed() - loadedAt_ <= kFlourishAfterLoad) return;
    engine::GameObject* text = engine::Instantiate(levelUpText, button->gameObject());
    if (!text) return;
    text->SetActive(true);
    auto* rect = text->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The starting position is the fixed base of the bounce: from y = 10 the text goes to 90, 75,
    // 85 and 75, since the rises are not added up.
    const float y = rect->anchoredPosition.y;
    const float x = rect->anchoredPosition.x;
    auto sequence = engine::Tweens::NewSequence(text);
    for (float rise : {80.0f, 65.0f, 75.0f, 65.0f})
        sequence->Append(engine::Tweens::AnchorPos(*rect, {x, y + rise}, 0.2f));
    // Four moves of 0.2 and this fade last 1.0 together, the same as the delay before the text is
    // destroyed below. Lengthen one without the other and the animation is cut short.
    if (auto* graphic = text->GetComponent<engine::Text>())
        sequence->Append(engine::Tweens::Fade(*graphic, 0.0f, 0.2f));
    // The text may already be gone when the delayed call fires, for instance along with its
    // button; the Ref lets the callback test for that, which a raw pointer could not.
    engine::Ref<engine::GameObject> made(text);
    engine::Tweens::DelayedCall(
        1.0f,
        [made] {
            if (made) engine::Destroy(made.Get());
        },
        text);
}

void UpgradeButtons::OnSwitchMainScene() {
    // The park's speed effects change the time scale; the race must not inherit them.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(kRaceScene);
}

std::string UpgradeButtons::PriceText(uint64_t price) {
    return price == 0 ? "Free" : NiceCurrencyFormat::GetValue(price);
}
