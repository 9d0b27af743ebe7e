#pragma once

#include "engine/core/Component.h"

// What the advertising service needs of the park's round-booster manager: the
// call that pays out a watched round-booster video. The manager registers
// itself on AdvertisementManager::roundBoosterReceiver.
class RoundBoosterVideoReceiver : public engine::Component {
  public:
    virtual void OnVideoWatched() = 0;
};
