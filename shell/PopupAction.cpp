#include "shell/PopupAction.h"

#include "engine/core/Time.h"
#include "shell/ViewController.h"

void PopupAction::ShowPopupView() {
    ViewController::Instance()->ShowPopupView(popupViewState);
}

void PopupAction::HidePopupView() {
    ViewController::Instance()->HidePopupView();
}

void PopupAction::Loadscene() {
    // A paused race must not leave the park stopped.
    engine::Time::SetTimeScale(1.0f);
    loadingOp_ = engine::SceneManager::LoadSceneAsync("Preloader", engine::LoadSceneMode::Single);
}
