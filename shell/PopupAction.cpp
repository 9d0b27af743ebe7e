/*
 * Lets a button open the configured popup, hide the popup or load the Preloader scene in the
 * background, with the load's handle kept in loadingOp_.
 */
#include "shell/PopupAction.h"

#include "engine/core/Time.h"
#include "game/RequireInstance.h"
#include "shell/ViewController.h"

void PopupAction::ShowPopupView() {
    RequireInstance<ViewController>().ShowPopupView(popupViewState);
}

void PopupAction::HidePopupView() {
    RequireInstance<ViewController>().HidePopupView();
}

void PopupAction::Loadscene() {
    // A paused race must not leave the park stopped.
    engine::Time::SetTimeScale(1.0f);
    loadingOp_ = engine::SceneManager::LoadSceneAsync("Preloader", engine::LoadSceneMode::Single);
}
