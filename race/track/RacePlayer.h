#pragma once

#include "game/ProvidedInterface.h"

class Movement;

// The player's racer as the camera follows it; the player's controller
// (PlayerController, above) is the one.
class RacePlayer : public ProvidedInterface<RacePlayer> {
  public:
    virtual ::Movement* Movement() const = 0;
    virtual int PlayerInitialNodeIndex() const = 0;

  protected:
    ~RacePlayer() = default;
};
