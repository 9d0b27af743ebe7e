#pragma once

#include "engine/core/Component.h"

// The flying bonus button of the park.
class Drone : public engine::Component {
  public:
    bool droneX10Reward = true;
};
