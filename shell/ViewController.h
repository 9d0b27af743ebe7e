#pragma once

#include "shell/SingletonBehaviour.h"
#include "shell/ViewState.h"

// Switches the race screens and popups. The screens themselves come with the
// screen system; until then it keeps the states the race flow asks for.
class ViewController : public ControllerBehaviour<ViewController> {
  public:
    void SwitchView(ViewState viewState) { currentViewState_ = viewState; }
    void ShowPopupView(PopupViewState popupViewState) { currentPopupViewState_ = popupViewState; }
    void HidePopupView() { currentPopupViewState_ = PopupViewState::None; }
    bool IsPopupViewActive(PopupViewState popupViewState) const {
        return popupViewState != PopupViewState::None && currentPopupViewState_ == popupViewState;
    }
    ViewState CurrentViewState() const { return currentViewState_; }
    PopupViewState CurrentPopupViewState() const { return currentPopupViewState_; }

    void Initialize() override { throw NotImplementedError("ViewController.Initialize is not supported"); }
    void Enable() override { throw NotImplementedError("ViewController.Enable is not supported"); }
    void Disable() override { throw NotImplementedError("ViewController.Disable is not supported"); }

  private:
    ViewState currentViewState_ = ViewState::Loading;
    PopupViewState currentPopupViewState_ = PopupViewState::None;
};
