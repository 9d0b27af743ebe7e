#pragma once

#include "engine/core/Component.h"

// The pause button and the back key during a race.
class PauseAction : public engine::Component {
  public:
    void Update() override;
    void TogglePause();
};
