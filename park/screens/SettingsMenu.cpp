/*
 * Runs the settings pop-up: its buttons flip vibration and sound through their managers, and the
 * switches are drawn from the current player data. Start paints both switches once; after that a
 * toggle repaints its own, while opening the panel just shows it.
 */
#include "park/screens/SettingsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "services/AudioManager.h"
#include "services/VibrationsManager.h"

namespace {
void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
}
}  // namespace

void SettingsMenu::OnEnable() {
    buttons_.Bind(vibrationBtn, [this] { ToggleVibration(); });
    buttons_.Bind(soundBtn, [this] { ToggleSound(); });
    buttons_.Bind(closeBtn, [this] { CloseSettingsMenu(); });
    EventManager::StartListening(EventKind::OPEN_SETTINGS_MENU, this, &SettingsMenu::OpenSettingsMenu);
}

void SettingsMenu::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::OPEN_SETTINGS_MENU, this, &SettingsMenu::OpenSettingsMenu);
}

void SettingsMenu::Start() {
    const PlayerData& settings = GameManager::CurrentPlayerData();
    ShowSwitch(vibrationBtn, vibrationState, settings.vibrationOn);
    ShowSwitch(soundBtn, soundState, settings.sfxOn);
}

// Without a button nothing is drawn, not even the state text; a button that has no image still
// gets its ON or OFF text.
void SettingsMenu::ShowSwitch(engine::Button* button, engine::Text* state, bool on) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = on ? toggleOn : toggleOff;
    if (state) state->text = on ? "ON" : "OFF";
}

void SettingsMenu::OpenSettingsMenu() {
    if (menuPanel) menuPanel->SetActive(true);
    Play(openPanelSfx);
}

void SettingsMenu::CloseSettingsMenu() {
    if (menuPanel) menuPanel->SetActive(false);
    Play(closePanelSfx);
}

void SettingsMenu::ToggleVibration() {
    if (VibrationsManager* haptics = VibrationsManager::Instance()) haptics->ToggleVibration();
    // Read back after the manager has had its turn instead of flipping the shown value, so with no
    // manager the switch keeps showing the setting in the player data.
    ShowSwitch(vibrationBtn, vibrationState, GameManager::CurrentPlayerData().vibrationOn);
    Play(buttonClickSfx);
}

void SettingsMenu::ToggleSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleSfx();
    // Same order as ToggleVibration: toggle first, then redraw from the player data.
    ShowSwitch(soundBtn, soundState, GameManager::CurrentPlayerData().sfxOn);
    Play(buttonClickSfx);
}

bool SettingsMenu::IsOpen() const {
    return menuPanel && menuPanel->activeSelf();
}
