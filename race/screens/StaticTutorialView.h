#pragma once

#include "shell/ViewBehaviour.h"

// The how-to-play page.
class StaticTutorialView : public ViewBehaviour {
  public:
    void Update() override;

  protected:
    void UpdateView() override {}
};
