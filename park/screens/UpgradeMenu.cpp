/*
 * Runs the castle upgrade panel: three buy buttons with their level and price texts, and a plus
 * button that animates while something can be bought. Clicks are handed to UpgradeButtons, and the
 * result comes back as events: an upgrade event rewrites that upgrade's texts, a currency event
 * sets the button states again, and a location switch does both. Click bindings and listeners last
 * from OnEnable to OnDisable, so this component has to stay enabled while menuPanel is hidden, or
 * OPEN_CASTLE_MENU would not reach it.
 */
#include "park/screens/UpgradeMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/EventManager.h"
#include "services/AudioManager.h"

namespace {
// Without an AudioManager the clip is skipped, so the panel also works where no sound service
// exists.
void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
}
}  // namespace

void UpgradeMenu::Awake() {
    // SpawnCastleText measures from this moment. Start refreshes all three texts, and without the
    // delay each refresh would float a label over its button as if something had just been bought.
    loadedAt_ = engine::Time::Elapsed();
}

void UpgradeMenu::OnEnable() {
    // The lambdas capture this and read the ad object only when the click comes, so a field
    // assigned after enabling is still picked up. It also means the bindings must not outlive the
    // component, hence the Clear in OnDisable.
    buttons_.Bind(uLobbyCapacityBtn,
                  [this] { UpgradeButtons::Buy(ParkUpgrade::LobbyCapacity, uLobbyCapacityAdObj); });
    buttons_.Bind(uQueueCapacityBtn,
                  [this] { UpgradeButtons::Buy(ParkUpgrade::QueueCapacity, uQueueCapacityAdObj); });
    buttons_.Bind(uQueueFrequencyBtn,
                  [this] { UpgradeButtons::Buy(ParkUpgrade::QueueFrequency, uQueueFrequencyAdObj); });
    buttons_.Bind(closeBtn, [this] { ClosePanel(); });
    buttons_.Bind(backPanelBtn, [this] { ClosePanel(); });
    // Each registration needs its counterpart in OnDisable with the same kind, object and method;
    // add or remove them in pairs.
    EventManager::StartListening(EventKind::UPGRADE_LOBBY_CAPACITY, this,
                                 &UpgradeMenu::UpdateLobbyCapacityPrice);
    EventManager::StartListening(EventKind::UPGRADE_QUEUE_CAPACITY, this,
                                 &UpgradeMenu::UpdateQueueCapacityPrice);
    EventManager::StartListening(EventKind::UPGRADE_QUEUE_FREQUENCY, this,
                                 &UpgradeMenu::UpdateFrequencyPrice);
    EventManager::StartListening(EventKind::PLAYER_SOFT_CURRENCY_UPDATED, this,
                                 &UpgradeMenu::UpdateButtonStates);
    EventManager::StartListening(EventKind::OPEN_CASTLE_MENU, this, &UpgradeMenu::OpenPanel);
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &UpgradeMenu::LocationSwitched);
}

void UpgradeMenu::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::UPGRADE_LOBBY_CAPACITY, this,
                                &UpgradeMenu::UpdateLobbyCapacityPrice);
    EventManager::StopListening(EventKind::UPGRADE_QUEUE_CAPACITY, this,
                                &UpgradeMenu::UpdateQueueCapacityPrice);
    EventManager::StopListening(EventKind::UPGRADE_QUEUE_FREQUENCY, this, &UpgradeMenu::UpdateFrequencyPrice);
    EventManager::StopListening(EventKind::PLAYER_SOFT_CURRENCY_UPDATED, this,
                                &UpgradeMenu::UpdateButtonStates);
    EventManager::StopListening(EventKind::OPEN_CASTLE_MENU, this, &UpgradeMenu::OpenPanel);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &UpgradeMenu::LocationSwitched);
}

void UpgradeMenu::Start() {
    // OnEnable only subscribes, so the first texts and button states are filled in here.
    LocationSwitched();
}

void UpgradeMenu::UpdateButtonStates() {
    UpgradeButtons::ApplyButtonState(uLobbyCapacityBtn, uLobbyCapacityAdObj, ParkUpgrade::LobbyCapacity);
    UpgradeButtons::ApplyButtonState(uQueueFrequencyBtn, uQueueFrequencyAdObj, ParkUpgrade::QueueFrequency);
    UpgradeButtons::ApplyButtonState(uQueueCapacityBtn, uQueueCapacityAdObj, ParkUpgrade::QueueCapacity);
    // Comes after the three calls because it reads the buttons' interactable flags.
    CheckPlusButtonWigging();
}

void UpgradeMenu::UpdateCastleText(ParkUpgrade upgrade, engine::Button* button, engine::Text* level,
                                   engine::Text* price, int32_t current, int32_t maximum) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (level) level->text = std::to_string(current) + "/" + std::to_string(maximum);
    const auto next = manager->NextLevelPrice(upgrade);
    // The whole condition before the question mark decides: level 5 of 5 shows MAX whatever the
    // price, and level 3 of 5 shows MAX too when the manager has no next price.
    if (price) price->text = current >= maximum || !next ? "MAX" : UpgradeButtons::PriceText(*next);
    SpawnCastleText(button);
    CheckPlusButtonWigging();
    if (castleUpgradeNotification) castleUpgradeNotification->SetActive(false);
}

void UpgradeMenu::UpdateLobbyCapacityPrice() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // Level and maximum both come from the current location, so the same call serves an upgrade
    // event and a location switch.
    UpdateCastleText(ParkUpgrade::LobbyCapacity, uLobbyCapacityBtn, lobbyLevel, lobbyPrice,
                     manager->CurrentLocation().lobbyCapacityLevel,
                     manager->GetCurrentLocationSettings().lobbyMaxLevel);
}

void UpgradeMenu::UpdateQueueCapacityPrice() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    UpdateCastleText(ParkUpgrade::QueueCapacity, uQueueCapacityBtn, queueLevel, queuePrice,
                     manager->CurrentLocation().queueCapacityLevel,
                     manager->GetCurrentLocationSettings().queueMaxLevel);
}

void UpgradeMenu::UpdateFrequencyPrice() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    UpdateCastleText(ParkUpgrade::QueueFrequency, uQueueFrequencyBtn, frequencyLevel, frequencyPrice,
                     manager->CurrentLocation().customerFrequencyLevel,
                     manager->GetCurrentLocationSettings().customerFrequencyMaxLevel);
}

// The texts come first and the button states last. Each text update also checks the plus button,
// but only the check inside UpdateButtonStates runs after all three states have been applied.
void UpgradeMenu::LocationSwitched() {
    UpdateFrequencyPrice();
    UpdateLobbyCapacityPrice();
    UpdateQueueCapacityPrice();
    UpdateButtonStates();
}

void UpgradeMenu::OpenPanel() {
    if (menuPanel) menuPanel->SetActive(true);
    Play(openPanelSfx);
}

void UpgradeMenu::ClosePanel() {
    if (menuPanel) menuPanel->SetActive(false);
    Play(buttonClickSfx);
    // Sent after the panel is hidden, so a listener that asks IsOpen() gets false.
    EventManager::TriggerEvent(EventKind::CLOSE_CASTLE_UPGRADES);
}

bool UpgradeMenu::IsOpen() const {
    return menuPanel && menuPanel->activeSelf();
}

void UpgradeMenu::CheckPlusButtonWigging() {
    // One usable button is enough, and buttons that are not set are passed over.
    const bool usable = (uLobbyCapacityBtn && uLobbyCapacityBtn->interactable) ||
                        (uQueueCapacityBtn && uQueueCapacityBtn->interactable) ||
                        (uQueueFrequencyBtn && uQueueFrequencyBtn->interactable);
    GameManager* manager = GameManager::Instance();
    if (usable) {
        // The hint is held back until the current location's slidesLevel reaches kHintSlidesLevel,
        // which cannot be read without a manager.
        if (!manager || manager->CurrentLocation().slidesLevel < kHintSlidesLevel) return;
        if (castlePlusAnimator) {
            castlePlusAnimator->SetEnabled(true);
            castlePlusAnimator->SetTrigger("Start");
        }
        // The key is stored in the preferences, so the notification is raised once and not again
        // in later sessions, while the animation starts on each check that gets here.
        if (engine::PlayerPrefs::GetInt(kHintKey, 0) == 0) {
            if (castleUpgradeNotification) castleUpgradeNotification->SetActive(true);
            engine::PlayerPrefs::SetInt(kHintKey, 1);
        }
        return;
    }
    // The animator goes off first and the scale is reset after it, since disabling it can leave
    // the button at whatever size the animation had reached.
    if (castlePlusAnimator) castlePlusAnimator->SetEnabled(false);
    if (castlePlus) castlePlus->transform().localScale = engine::Vector3::one;
}

void UpgradeMenu::SpawnCastleText(engine::Button* button) {
    if (!castleText || !button || engine::Time::Elapsed() - loadedAt_ <= kFlourishAfterLoad) return;
    engine::GameObject* text = engine::Instantiate(castleText, button->gameObject());
    if (!text) return;
    text->SetActive(true);
    auto* rect = text->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The label starts 100 units up from its anchor at double size. It shrinks to normal in 0.3
    // seconds, then climbs to 150 while fading for 0.5 seconds, about 0.8 seconds in all.
    rect->anchoredPosition = {0.0f, 100.0f};
    text->transform().localScale = engine::Vector3::one * 2.0f;
    auto sequence = engine::Tweens::NewSequence(text);
    sequence->Append(engine::Tweens::Scale(text->transform(), 1.0f, 0.3f));
    sequence->Append(engine::Tweens::AnchorPos(*rect, {0.0f, 150.0f}, 0.5f));
    // Join runs the fade alongside the climb just appended; with Append it would start only once
    // the climb had ended.
    if (auto* graphic = text->GetComponent<engine::Text>())
        sequence->Join(engine::Tweens::Fade(*graphic, 0.0f, 0.5f));
    // The callback holds a Ref instead of the bare pointer, because the label may be destroyed
    // along with its button before the sequence ends.
    engine::Ref<engine::GameObject> made(text);
    sequence->AppendCallback([made] {
        if (made) engine::Destroy(made.Get());
    });
}
