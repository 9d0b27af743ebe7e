#pragma once

#include "shell/ViewBehaviour.h"

// The popup that unlocks a skin. Its contents arrive with their own feature; until then it is an
// empty screen that can be switched to.
class SkinUnlockView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override {}
};
