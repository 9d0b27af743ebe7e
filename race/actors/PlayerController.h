#pragma once

#include "shell/SingletonBehaviour.h"

// Takes its part in the race flow; its race work arrives with its own feature.
class PlayerController : public ControllerBehaviour<PlayerController> {
  public:
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};
