#pragma once

#include "game/ProvidedInterface.h"

// Where the advertising service pays the rewards that belong to the park
// (the round booster has a receiver of its own). The park, above the
// services, listens and raises each as an event on its bus.
class AdRewardListener : public ProvidedInterface<AdRewardListener> {
  public:
    virtual void OnLevelUpRewardTripled() = 0;
    virtual void OnPassiveIncomeTripled() = 0;
    virtual void OnProfitDoubled10Mins() = 0;
    virtual void OnDroneAdWatched() = 0;

  protected:
    ~AdRewardListener() = default;
};
