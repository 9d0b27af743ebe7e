#include "shell/PopupAction.h"

#include "shell/ViewController.h"

void PopupAction::ShowPopupView() {
    ViewController::Instance()->ShowPopupView(popupViewState);
}

void PopupAction::HidePopupView() {
    ViewController::Instance()->HidePopupView();
}

void PopupAction::Loadscene() {
    loadingOp_ = engine::SceneManager::LoadSceneAsync("Preloader", engine::LoadSceneMode::Single);
}
