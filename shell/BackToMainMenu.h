#pragma once

#include "engine/core/Component.h"

// Reloads the current scene behind an interstitial ad.
class BackToMainMenu : public engine::Component {
  public:
    void LoadMainMenu();
};
