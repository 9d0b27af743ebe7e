/*
 * Keeps one main screen and one current popup state, looking the screens up in two maps that Awake
 * fills from the editor's rows. Showing a popup enables its screen and then records the state;
 * hiding disables screens, saves and sounds according to the state still recorded, and records the
 * new one last. Popup changes go through SetPopupState, which also remembers the state the frame
 * began with.
 */
#include "shell/ViewController.h"

#include "engine/core/Time.h"
#include "race/progress/UpgradeController.h"
#include "services/AudioController.h"
#include "shell/GameController.h"

namespace {

// A missing GameController counts as loading, so popups make no sound until there is one.
bool InLoading() {
    const GameController* game = GameController::Instance();
    return !game || game->gameState == GameState::Loading;
}

}  // namespace

void ViewController::Awake() {
    ControllerBehaviour::Awake();
    for (const ViewReference& ref : viewReferences)
        if (!views.emplace(ref.ViewState, ref.View).second)
            throw ViewTableError("ViewController: view state " +
                                 std::string(kViewStateNames.Name(ref.ViewState)) + " is listed twice");
    for (const PopupViewReference& ref : popupViewReferences)
        if (!popupViews.emplace(ref.ViewState, ref.View).second)
            throw ViewTableError("ViewController: popup view state " +
                                 std::string(kPopupViewStateNames.Name(ref.ViewState)) + " is listed twice");
    HideViews();
}

void ViewController::HideViews() {
    for (auto& [state, view] : views)
        if (view && view->IsActive()) view->Disable(true);
}

void ViewController::SwitchView(ViewState viewState) {
    View(currentViewState_).Disable(false);
    View(viewState).Enable(false);
    currentViewState_ = viewState;
    if (UpgradeController* upgrades = UpgradeController::Instance())
        upgrades->ShowUpgradeViews(viewState == ViewState::Start, false);
}

// The lookup throws for a state without a screen before anything is recorded, so the current state
// then stays as it was.
void ViewController::ShowPopupView(PopupViewState viewState) {
    PopupView(viewState).Enable(false);
    SetPopupState(viewState);
    if (!InLoading() && viewState != PopupViewState::None)
        if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UIClick, 1.0f);
}

void ViewController::HidePopupView() {
    for (auto& [state, view] : popupViews)
        if (view) view->Disable(false);
    AfterPopupHidden();
    SetPopupState(PopupViewState::None);
}

// The save and the sound follow the recorded current state, not hidePopupView, and
// switchPopupState is recorded without enabling its screen.
void ViewController::HidePopupView(PopupViewState hidePopupView, PopupViewState switchPopupState) {
    if (ViewBehaviour* view = FindPopupView(hidePopupView); view && view->IsActive()) view->Disable(false);
    AfterPopupHidden();
    SetPopupState(switchPopupState);
}

// Must run before SetPopupState, because it reads which popup is closing from
// currentPopupViewState_. With None recorded it neither saves nor sounds.
void ViewController::AfterPopupHidden() {
    const PopupViewState current = currentPopupViewState_;
    if (current != PopupViewState::None && current != PopupViewState::Pause &&
        current != PopupViewState::Debug)
        if (GameController* game = GameController::Instance()) game->SaveCurrentSettings();
    if (!InLoading() && current != PopupViewState::None)
        if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UICancel, 1.0f);
}

void ViewController::SetPopupState(PopupViewState state) {
    const int frame = engine::Time::FrameCount();
    // Only the first change in a frame takes the snapshot. If Exit closes in frame 120 and another
    // popup opens in that frame, the snapshot stays Exit.
    if (popupChangeFrame_ != frame) {
        popupStateAtFrameStart_ = currentPopupViewState_;
        popupChangeFrame_ = frame;
    }
    currentPopupViewState_ = state;
}

PopupViewState ViewController::PopupViewStateAtFrameStart() const {
    return popupChangeFrame_ == engine::Time::FrameCount() ? popupStateAtFrameStart_ : currentPopupViewState_;
}

// A popup that is fading out already counts as closed, though its view is still active.
bool ViewController::IsPopupViewActive(PopupViewState viewState) const {
    const ViewBehaviour* view = FindPopupView(viewState);
    return view && view->IsActive() && !view->IsFadingOut();
}

ViewBehaviour& ViewController::View(ViewState state) const {
    auto it = views.find(state);
    if (it == views.end() || !it->second)
        throw ViewTableError("ViewController: no screen for view state " +
                             std::string(kViewStateNames.Name(state)));
    return *it->second;
}

ViewBehaviour& ViewController::PopupView(PopupViewState state) const {
    ViewBehaviour* view = FindPopupView(state);
    if (!view)
        throw ViewTableError("ViewController: no screen for popup view state " +
                             std::string(kPopupViewStateNames.Name(state)));
    return *view;
}

// Gives null both for a state that is not listed and for a row whose view is empty or gone.
ViewBehaviour* ViewController::FindPopupView(PopupViewState state) const {
    auto it = popupViews.find(state);
    return it == popupViews.end() ? nullptr : it->second.Get();
}
