#pragma once

#include "game/ViewBehaviour.h"

// One upgrade button as the upgrade controller drives it: told its index,
// refreshed after a purchase, and asked to point at itself. The start
// screen's UpgradeView is the one; the controller knows it only by this.
class UpgradeDisplay : public ViewBehaviour {
  public:
    virtual void InitializeView(int index) = 0;
    virtual void ShowUpgradeReminder(bool show) = 0;
    virtual void ForceUpdateView() = 0;
};
