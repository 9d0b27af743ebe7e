#pragma once

#include "game/ViewBehaviour.h"

// The screen shown while the track loads.
class LoadingView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override {}
};
