#pragma once

#include "shell/SingletonBehaviour.h"

// Takes its part in the race flow; its race work arrives with its own feature.
class TutorialController : public ControllerBehaviour<TutorialController> {
  public:
    void EnableUpgradeTutorial() {}
    void EnableMovementTutorial() {}
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};
