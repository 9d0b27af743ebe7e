/*
 * Builds the list of the current location's ornaments by cloning a template entry for each, lays
 * the entries out in columns, and keeps their buttons and the coin count current. LocationSwitched
 * discards and refills the list, both at Start and on the location event; the upgrade, currency
 * and level-up events merely refresh what is already there. LateUpdate repeats the layout while
 * the panel is visible, and columns_ remembers the last column count so that an unchanged width
 * costs no repositioning.
 */
#include "park/screens/OrnamentsMenu.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "park/screens/OrnamentMenuElement.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/NiceCurrencyFormat.h"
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

// Mirrors OnEnable entry for entry: a listener added there needs its matching stop here, or it
// stays registered while the menu is disabled.
void OrnamentsMenu::OnDisable() {
    buttons_.Clear();
    for (EventKind kind :
         {EventKind::UPGRADE_ORNAMENT, EventKind::PLAYER_SOFT_CURRENCY_UPDATED, EventKind::LEVEL_UP})
        EventManager::StopListening(kind, this, &OrnamentsMenu::UpdateButtonStates);
    EventManager::StopListening(EventKind::OPEN_ORNAMENT_MENU, this, &OrnamentsMenu::OpenPanel);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &OrnamentsMenu::LocationSwitched);
}

void OrnamentsMenu::LocationSwitched() {
    for (OrnamentMenuElement* element : ornamentMenuElements)
        engine::Destroy(element->gameObject());
    // Emptied before the early return below, so no pointers to destroyed entries stay behind when
    // there is nothing to build from.
    ornamentMenuElements.clear();
    GameManager* manager = GameManager::Instance();
    if (!manager || !entryTemplate || !menuScroll) return;
    const LocationSettings& settings = manager->GetCurrentLocationSettings();
    for (const Ornament& ornament : settings.ornaments) {
        engine::GameObject* entry = engine::Instantiate(entryTemplate, menuScroll);
        auto* element = entry ? entry->GetComponent<OrnamentMenuElement>() : nullptr;
        if (!element) continue;
        entry->SetActive(true);
        element->SetOrnament(ornament, settings);
        ornamentMenuElements.push_back(element);
    }
    // Zero cannot equal a real column count, which is at least 1, so Arrange is forced to place
    // the new entries.
    columns_ = 0;
    Arrange();
}

void OrnamentsMenu::LateUpdate() {
    if (!menuPanel || !menuPanel->activeInHierarchy()) return;
    Arrange();
    const bool wide = engine::Screen::width() > engine::Screen::height();
    if (coinsRow && coinsRow->activeSelf() != wide) coinsRow->SetActive(wide);
}

void OrnamentsMenu::Arrange() {
    auto* list = menuScroll ? menuScroll->GetComponent<engine::RectTransform>() : nullptr;
    if (!list || ornamentMenuElements.empty()) return;
    auto* first = ornamentMenuElements.front()->GetComponent<engine::RectTransform>();
    const float width = first ? first->sizeDelta.x : 0.0f;
    // A column takes the entry width plus a gap of 20: a 700-wide list with 300-wide entries gives
    // 700 / 320, cut to 2. An unknown width falls back to one column.
    const int columns =
        width > 0.0f ? std::max(1, static_cast<int>(list->LocalRect().width / (width + 20.0f))) : 1;
    if (columns == columns_) return;
    columns_ = columns;
    const int rows = (static_cast<int>(ornamentMenuElements.size()) + columns - 1) / columns;
    for (size_t i = 0; i < ornamentMenuElements.size(); ++i)
        if (auto* rect = ornamentMenuElements[i]->GetComponent<engine::RectTransform>()) {
            // Entries fill downwards, column by column: five in two columns make 3 rows, so index
            // 3 lands in column 1, row 0. Columns are centred around x = 0, here at -160 and 160
            // for a width of 300, and y is the middle of the row, -75 for row 0 at the default
            // height.
            const int column = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
            rect->anchoredPosition = {(static_cast<float>(column) - (columns - 1) * 0.5f) * (width + 20.0f),
                                      -entryHeight * (static_cast<float>(row) + 0.5f)};
        }
}

void OrnamentsMenu::UpdateButtonStates() {
    for (OrnamentMenuElement* element : ornamentMenuElements)
        element->UpdateButtonState();
    if (const GameManager* manager = GameManager::Instance(); manager && coinsTxt)
        coinsTxt->text = NiceCurrencyFormat::GetValue(manager->softCurrency(), 2);
}

void OrnamentsMenu::OpenPanel() {
    if (menuPanel) menuPanel->SetActive(true);
    UpdateButtonStates();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(openPanelSfx);
}

void OrnamentsMenu::ClosePanel() {
    if (menuPanel) menuPanel->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(buttonClickSfx);
    EventManager::TriggerEvent(EventKind::CLOSE_ORNAMENT_MENU);
}

bool OrnamentsMenu::IsOpen() const {
    return menuPanel && menuPanel->activeSelf();
}
