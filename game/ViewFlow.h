#pragma once

#include "game/ProvidedInterface.h"
#include "game/ViewState.h"

// What the race's screens need of the screen system: which popup is up, and
// showing and hiding popups and screens. The system itself (ViewController)
// sits above them in the shell; they reach it through this.
class ViewFlow : public ProvidedInterface<ViewFlow> {
  public:
    virtual void ShowPopupView(PopupViewState viewState) = 0;
    virtual void HidePopupView() = 0;
    virtual void HideViews() = 0;
    // Shown and not fading out.
    virtual bool IsPopupViewActive(PopupViewState viewState) const = 0;
    virtual PopupViewState CurrentPopupViewState() const = 0;

  protected:
    ~ViewFlow() = default;
};
