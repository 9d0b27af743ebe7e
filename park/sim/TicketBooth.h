#pragma once

#include "engine/core/Component.h"

// Stand-in for the park's visitors until they walk: at the end of every slide
// period the current location's built slides take their riders, and each
// rider pays its ticket and brings experience, as a served visitor will.
class TicketBooth : public engine::Component {
  public:
    // Cash multiplier of the profit boosters; 1 while none runs.
    float cashMultiplier = 1.0f;

    // Experience one served visitor brings at a player level.
    static float ExperiencePerVisitor(int playerLevel);

    void Update() override;

  private:
    void ServeBatch();

    float elapsed_ = 0.0f;
};
