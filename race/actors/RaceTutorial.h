#pragma once

#include "game/ProvidedInterface.h"

// What the race's tutorials (TutorialController, above) follow of the
// player's racer: how far down the slide it has come.
class RaceTutorial : public ProvidedInterface<RaceTutorial> {
  public:
    // Passes the movement hint, then the tip, once the racer reaches their finish nodes.
    virtual void PlayerReachedNode(int node) = 0;

  protected:
    ~RaceTutorial() = default;
};
