#pragma once

#include "shell/GameState.h"

// The bot of --autoplay: it plays the way a person would, pressing the start
// button on the start screen and continue on the score screen.
class Autoplay {
  public:
    // Called once a frame by the runner.
    void Tick();
    int finishedRaces() const { return finishedRaces_; }

  private:
    void PressStateButton(GameState target);

    int finishedRaces_ = 0;
    int waitFrames_ = 0;
    bool inScore_ = false;
};
