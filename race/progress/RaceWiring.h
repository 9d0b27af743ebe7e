#pragma once

// Sets, in the current engine context, the providers of the interfaces through which the race's
// lower parts reach its higher ones: the player's racer and start node (RacePlayer), the player's
// place (RaceStandings), the racers' bursts (RaceEffects), the tutorial (RaceTutorial) and the points
// (RaceScore), and registers the water the slides are drawn with. The application calls it for every context
// it makes.
class RaceWiring {
  public:
    static void Install();
};
