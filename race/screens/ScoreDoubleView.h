#pragma once

#include "shell/ViewBehaviour.h"

// The popup offering to double the race points. Its contents arrive with their own feature; until then it is
// an empty screen that can be switched to.
class ScoreDoubleView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override {}
};
