#pragma once

#include "game/ViewBehaviour.h"

namespace engine {
class Text;
}

// The title screen between races: the race's total points, and the back key
// opens the exit popup.
class StartView : public ViewBehaviour {
  public:
    engine::Text* totalPointsText = nullptr;

    void OnEnable() override;
    void Update() override;
    // After points were spent on this screen.
    void ForceUpdateView() { UpdateView(); }

  protected:
    void UpdateView() override;
};
