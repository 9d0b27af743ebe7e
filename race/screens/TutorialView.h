#pragma once

#include "game/ViewBehaviour.h"

// A hint shown and hidden by the tutorial; it has no behaviour of its own.
class TutorialView : public ViewBehaviour {
  protected:
    void UpdateView() override {}
};
