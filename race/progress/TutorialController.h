#pragma once

#include "shell/SingletonBehaviour.h"

// The first races' hints. The hint screens come with the tutorial feature;
// the node checks of the player already advance its two first steps.
class TutorialController : public ControllerBehaviour<TutorialController> {
  public:
    int movementTutorialFinishNodeIndex = 150;
    int tipTutorialFinishNodeIndex = 320;

    bool IsMovementTutorialPassed() const { return movementTutorialPassed_; }
    int MovementTutorialFinishNodeIndex() const { return movementTutorialFinishNodeIndex; }
    void SetMovementTutorialPassed() { movementTutorialPassed_ = true; }
    void EnableTipTutorial() { tipTutorialEnabled_ = true; }
    bool IsTipTutorialPassed() const { return tipTutorialPassed_; }
    int TipTutorialFinishNodeIndex() const { return tipTutorialFinishNodeIndex; }
    void SetTipTutorialPassed() { tipTutorialPassed_ = true; }
    bool IsTipTutorialEnabled() const { return tipTutorialEnabled_; }

    void EnableUpgradeTutorial() {}
    // The upgrade hint is not decided yet: the upgrade screens treat it as not coming.
    bool WillShowUpgradeTutorial() const { return false; }
    void EnableMovementTutorial() {}
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}

  private:
    bool movementTutorialPassed_ = false;
    bool tipTutorialPassed_ = false;
    bool tipTutorialEnabled_ = false;
};
