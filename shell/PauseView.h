#pragma once

#include "game/ViewBehaviour.h"

// The pause popup; its button resumes the race.
class PauseView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override {}
};
