#pragma once

#include "engine/core/Component.h"

// The sample start component of the publisher layer; nothing calls it here.
class SplashDemo : public engine::Component {
  public:
    void OnSplashConfigurationLoaded();
    void OnNexoReady();
};
