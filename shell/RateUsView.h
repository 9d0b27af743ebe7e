#pragma once

#include "game/ViewBehaviour.h"

class RateUs;

// The rating prompt: rate now, later, or never again.
class RateUsView : public ViewBehaviour {
  public:
    RateUs* rateUs = nullptr;

    void OnEnable() override { UpdateView(); }
    void Update() override;

    void BackButtonClicked();
    void ShowRateUsLater();
    void NeverShowRateUs();
    void RateNow();

  protected:
    void UpdateView() override {}
};
