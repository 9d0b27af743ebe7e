#pragma once

#include "engine/math/Vector2.h"

// The bot's hands during a race: it holds a finger on the screen and drags it
// sideways, towards the next booster or ramp ahead, else back to the middle
// of the slide and away from the rims. Only input events, like a person.
class AutoplayDriver {
  public:
    // Called once a frame while the race runs.
    void Tick();
    // Lifts the finger (the race is over or the screen changed).
    void Release();

  private:
    static constexpr int kLookAheadNodes = 35;

    bool holding_ = false;
    engine::Vector2 finger_;
};
