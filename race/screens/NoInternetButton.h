#pragma once

#include "engine/core/Component.h"

// The no-internet notice's button; the game works offline, so a press does nothing.
class NoInternetButton : public engine::Component {
  public:
    void OnEnable() override;
};
