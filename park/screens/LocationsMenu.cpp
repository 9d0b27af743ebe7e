/*
 * Opens the panel on OPEN_LOCATIONS_MENU and closes it from either close button or on
 * LOCATION_SWITCHED. Bindings and listeners are made in OnEnable and undone in OnDisable, so the
 * two must stay in step.
 */
#include "park/screens/LocationsMenu.h"

#include "engine/core/GameObject.h"
#include "park/sim/EventManager.h"
#include "services/AudioManager.h"

void LocationsMenu::OnEnable() {
    buttons_.Bind(closeBtn, [this] { ClosePanel(); });
    buttons_.Bind(backgroundCloseBtn, [this] { ClosePanel(); });
    EventManager::StartListening(EventKind::OPEN_LOCATIONS_MENU, this, &LocationsMenu::OpenPanel);
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &LocationsMenu::ClosePanel);
}

void LocationsMenu::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::OPEN_LOCATIONS_MENU, this, &LocationsMenu::OpenPanel);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &LocationsMenu::ClosePanel);
}

void LocationsMenu::OpenPanel() {
    if (panel) panel->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(openPanelSfx);
}

// Shared by the buttons and the LOCATION_SWITCHED event, so a switch of location plays the click
// and sends CLOSE_LOCATIONS just as a button does.
void LocationsMenu::ClosePanel() {
    if (panel) panel->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(buttonClickSfx);
    EventManager::TriggerEvent(EventKind::CLOSE_LOCATIONS);
}

bool LocationsMenu::IsOpen() const {
    return panel && panel->activeSelf();
}
