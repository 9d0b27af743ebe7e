#pragma once

#include "engine/core/Component.h"

// A component that moves the race on to another state when asked. Screens
// hold their next step by this; the shell's GameStateAction is the one.
class GameStateSwitch : public engine::Component {
  public:
    virtual void SwitchGameState() = 0;
};
