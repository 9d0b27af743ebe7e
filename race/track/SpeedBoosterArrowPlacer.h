#pragma once

#include "engine/core/Component.h"

// An authoring aid that shows where a booster's arrow goes; never seen in a race.
class SpeedBoosterArrowPlacer : public engine::Component {
  public:
    float arrowSpacing = 1.0f;
    int arrowCount = 3;

    void Awake() override;
};
