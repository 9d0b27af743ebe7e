#pragma once

#include "game/ViewBehaviour.h"

// The debug popup; its buttons are wired to the debug tools.
class DebugView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override {}
};
