#pragma once

#include "game/ViewBehaviour.h"

namespace engine {
class Text;
}
class ScoreController;

// The title screen between races: the race's total points, and the back key
// opens the exit popup.
class StartView : public ViewBehaviour {
  public:
    engine::Text* totalPointsText = nullptr;

    void OnEnable() override;
    void Update() override;
    // Shows the balance again after points were spent on this screen.
    void Follow(ScoreController& score);
    void ForceUpdateView() { UpdateView(); }

  protected:
    void UpdateView() override;
};
