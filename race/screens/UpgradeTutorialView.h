#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ViewBehaviour.h"

// The start screen's hint that asks for one upgrade, with its price.
class UpgradeTutorialView : public ViewBehaviour {
  public:
    engine::Ref<engine::Text> upgradePriceText;

    void OnEnable() override { UpdateView(); }

  protected:
    void UpdateView() override;
};
