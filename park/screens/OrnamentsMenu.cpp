/*
 * Builds the ornament list of the current location and keeps it up to date through events. Start
 * and each location switch rebuild the entries from nothing, while purchases, coin changes and
 * level-ups refresh the existing ones in place. The request to open also arrives as an event, so
 * the component has to be enabled to hear it.
 */
#include "park/screens/OrnamentsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "park/screens/OrnamentMenuElement.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "services/AudioManager.h"

void OrnamentsMenu::OnEnable() {
    buttons_.Bind(closeBtn, [this] { ClosePanel(); });
    buttons_.Bind(backPanelBtn, [this] { ClosePanel(); });
    for (EventKind kind :
         {EventKind::UPGRADE_ORNAMENT, EventKind::PLAYER_SOFT_CURRENCY_UPDATED, EventKind::LEVEL_UP})
        EventManager::StartListening(kind, this, &OrnamentsMenu::UpdateButtonStates);
    EventManager::StartListening(EventKind::OPEN_ORNAMENT_MENU, this, &OrnamentsMenu::OpenPanel);
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &OrnamentsMenu::LocationSwitched);
}

// Mirrors OnEnable pair by pair; an event added there needs its StopListening here, or the
// registration outlives the disabled menu.
void OrnamentsMenu::OnDisable() {
    buttons_.Clear();
    for (EventKind kind :
         {EventKind::UPGRADE_ORNAMENT, EventKind::PLAYER_SOFT_CURRENCY_UPDATED, EventKind::LEVEL_UP})
        EventManager::StopListening(kind, this, &OrnamentsMenu::UpdateButtonStates);
    EventManager::StopListening(EventKind::OPEN_ORNAMENT_MENU, this, &OrnamentsMenu::OpenPanel);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &OrnamentsMenu::LocationSwitched);
}

void OrnamentsMenu::LocationSwitched() {
    // The old entries go before the checks below, so the list ends up empty when it cannot be
    // rebuilt.
    for (OrnamentMenuElement* element : ornamentMenuElements)
        engine::Destroy(element->gameObject());
    ornamentMenuElements.clear();
    GameManager* manager = GameManager::Instance();
    if (!manager || !entryTemplate || !menuScroll) return;
    const LocationSettings& settings = manager->GetCurrentLocationSettings();
    // Iterates by reference because each element stores the address of its ornament; a loop copy
    // would leave that pointer dangling.
    for (const Ornament& ornament : settings.ornaments) {
        engine::GameObject* entry = engine::Instantiate(entryTemplate, menuScroll);
        auto* element = entry ? entry->GetComponent<OrnamentMenuElement>() : nullptr;
        if (!element) continue;
        entry->SetActive(true);
        // Rows are placed by the number of entries kept so far, so a skipped one leaves no gap.
        // With a height of 150 the centres lie at -75, -225 and -375.
        if (auto* rect = entry->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {
                0.0f, -entryHeight * (static_cast<float>(ornamentMenuElements.size()) + 0.5f)};
        element->SetOrnament(ornament, settings);
        ornamentMenuElements.push_back(element);
    }
}

void OrnamentsMenu::UpdateButtonStates() {
    for (OrnamentMenuElement* element : ornamentMenuElements)
        element->UpdateButtonState();
}

void OrnamentsMenu::OpenPanel() {
    if (menuPanel) menuPanel->SetActive(true);
    UpdateButtonStates();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(openPanelSfx);
}

void OrnamentsMenu::ClosePanel() {
    if (menuPanel) menuPanel->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(buttonClickSfx);
    // Sent after the panel is hidden, so a listener that asks IsOpen gets false.
    EventManager::TriggerEvent(EventKind::CLOSE_ORNAMENT_MENU);
}

bool OrnamentsMenu::IsOpen() const {
    return menuPanel && menuPanel->activeSelf();
}
