#pragma once

#include "game/ProvidedInterface.h"

// The player's place in the running race, as the racers' registry
// (CharacterController, above) keeps it.
class RaceStandings : public ProvidedInterface<RaceStandings> {
  public:
    virtual int GetPlayerRacePosition() const = 0;

  protected:
    ~RaceStandings() = default;
};
