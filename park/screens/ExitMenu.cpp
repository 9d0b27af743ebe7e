#include "park/screens/ExitMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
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
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (IsOpen())
        CloseExitMenu();
    else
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
