#pragma once

#include "engine/core/Component.h"

// The buying side of an upgrade button.
class UpgradeAction : public engine::Component {
  public:
    bool isUpgradeTutorial = false;
    bool isTutorialPurchased = false;
    bool isSuccessfulPurchase = false;

    // True for a points purchase; a video purchase completes later.
    bool PurchaseUpgrade(int viewIndex);
};
