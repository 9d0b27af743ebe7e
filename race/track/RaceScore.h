#pragma once

#include "game/PointTypes.h"
#include "game/ProvidedInterface.h"

// What the racing needs of the points controller (ScoreController, above it):
// the player's levels, the points and trophies the player's racer earns, and
// settling the race at the finish.
class RaceScore : public ProvidedInterface<RaceScore> {
  public:
    virtual int TotalTrackLevel() const = 0;
    virtual int TotalDifficultyLevel() const = 0;
    virtual int TotalRaceAmount() const = 0;
    virtual void AddRacePoints(PointType type) = 0;
    virtual void AddRaceTrophies(TrophyType type) = 0;
    virtual void SetRaceOver() = 0;

  protected:
    ~RaceScore() = default;
};
