#pragma once

#include "game/ViewBehaviour.h"

// The exit popup; its buttons quit the game or close the popup.
class ExitView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override {}
};
