#pragma once

// The race mode's mission events: what a race started and how it ended, with
// the player's look, tutorial flags and bumps, plus the tutorial's two mission
// steps (the first finished race, the start of the second).
class MissionAnalytics {
  public:
    // Gives the analytics facade the race mode's values.
    static void Install();
    static void MissionStarted(int totalRaceAmount);
    static void MissionFinished(bool won, int totalRaceAmount);
};
