/*
 * Opens the quit panel on the back key and closes it from the stay button. The buttons are bound
 * only while the component is enabled. Whether the menu is open is read from the panel itself, so
 * no separate flag has to be kept in step.
 */
#include "park/screens/ExitMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "services/AudioManager.h"

namespace {
void Play(const engine::AudioClipPtr& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
}
}  // namespace

void ExitMenu::OnEnable() {
    buttons_.Bind(quitBtn, [] { engine::Application::Quit(); });
    buttons_.Bind(stayBtn, [this] { CloseExitMenu(); });
}

void ExitMenu::OnDisable() {
    buttons_.Clear();
}

void ExitMenu::Update() {
    // Open, its "Keep playing" answers the back key; over another pop-up, that pop-up's way out does.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || IsOpen() ||
        engine::EventSystem::CancelButton())
        return;
    // Consumed before opening, so the same press is not taken again by a later reader.
    engine::Input::ConsumeKeyDown(engine::KeyCode::Escape);
    OpenExitMenu();
}

void ExitMenu::OpenExitMenu() {
    if (exitPanel) exitPanel->SetActive(true);
    Play(openPanelSfx);
}

void ExitMenu::CloseExitMenu() {
    if (exitPanel) exitPanel->SetActive(false);
    Play(closePanelSfx);
}

bool ExitMenu::IsOpen() const {
    return exitPanel && exitPanel->activeSelf();
}
