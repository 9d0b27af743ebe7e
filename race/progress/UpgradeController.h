#pragma once

#include "shell/SingletonBehaviour.h"

// Takes its part in the race flow; its race work arrives with its own feature.
class UpgradeController : public ControllerBehaviour<UpgradeController> {
  public:
    bool DidUpgradeBeforeRace = false;

    void InitializeUpgradeValues() {}
    void ShowUpgradeViews(bool /*toggle*/, bool /*forceResetView*/) {}
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};
