#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/SingletonBehaviour.h"
#include "game/ViewBehaviour.h"
#include "game/ViewFlow.h"
#include "game/ViewState.h"
#include "shell/ViewReference.h"

// Asking for a state that has no screen, or listing a state twice: the scene is wired wrong.
class ViewTableError : public std::logic_error {
  public:
    explicit ViewTableError(const std::string& what) : std::logic_error(what) {}
};

// Switches the race's main screens and shows and hides its popups; the race
// flow switches the main screens, buttons and back-key handlers the popups.
class ViewController : public ControllerBehaviour<ViewController>, public ViewFlow {
  public:
    using ControllerBehaviour<ViewController>::Instance;

    std::vector<ViewReference> viewReferences;
    std::vector<PopupViewReference> popupViewReferences;

    void Awake() override;

    void SwitchView(ViewState viewState);
    void ShowPopupView(PopupViewState viewState) override;
    void HidePopupView() override;
    // Hides one popup and records another as current without showing it
    // (it is expected to be still shown underneath).
    void HidePopupView(PopupViewState hidePopupView, PopupViewState switchPopupState);
    void HideViews() override;
    bool IsPopupViewActive(PopupViewState viewState) const override;
    ViewState CurrentViewState() const { return currentViewState_; }
    PopupViewState CurrentPopupViewState() const override { return currentPopupViewState_; }
    // The popup state before anything changed it in this frame. One back-key
    // press must not both close a popup and open another, whichever of the
    // two handlers runs first.
    PopupViewState PopupViewStateAtFrameStart() const;

    void Initialize() override { throw NotImplementedError("ViewController.Initialize is not supported"); }
    void Enable() override { throw NotImplementedError("ViewController.Enable is not supported"); }
    void Disable() override { throw NotImplementedError("ViewController.Disable is not supported"); }

  private:
    ViewBehaviour& View(ViewState state) const;
    ViewBehaviour& PopupView(PopupViewState state) const;
    ViewBehaviour* FindPopupView(PopupViewState state) const;
    // Closing any popup but the pause and debug ones saves; closing makes the cancel sound.
    void AfterPopupHidden();
    void SetPopupState(PopupViewState state);

    std::map<ViewState, engine::Ref<ViewBehaviour>> views;
    std::map<PopupViewState, engine::Ref<ViewBehaviour>> popupViews;
    ViewState currentViewState_ = ViewState::Loading;
    PopupViewState currentPopupViewState_ = PopupViewState::None;
    PopupViewState popupStateAtFrameStart_ = PopupViewState::None;
    int popupChangeFrame_ = -1;
};
