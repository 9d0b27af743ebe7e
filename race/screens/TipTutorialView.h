#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ViewBehaviour.h"

// A tip text shown during the early part of a race.
class TipTutorialView : public ViewBehaviour {
  public:
    engine::Ref<engine::Text> tipText;

    using ViewBehaviour::Enable;
    void Enable(const std::string& tip, bool isInstant) {
        if (tipText) tipText->text = tip;
        Enable(isInstant);
    }

  protected:
    void UpdateView() override {}
};
