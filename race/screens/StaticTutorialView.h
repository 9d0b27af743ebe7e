/*
 * Polls for the closing key each frame; has nothing to refresh.
 */
#pragma once

#include "game/ViewBehaviour.h"

// The how-to-play page.
class StaticTutorialView : public ViewBehaviour {
  public:
    void Update() override;

  protected:
    void UpdateView() override {}
};
