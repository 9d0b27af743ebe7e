#pragma once

#include "shell/SingletonBehaviour.h"

// Takes its part in the race flow; its race work arrives with its own feature.
class DebugController : public ControllerBehaviour<DebugController> {
  public:
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};
