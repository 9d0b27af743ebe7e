#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ViewBehaviour.h"
#include "race/progress/TutorialController.h"

// A tip text shown during the early part of a race.
class TipTutorialView : public ViewBehaviour {
  public:
    engine::Ref<engine::Text> tipText;

    using ViewBehaviour::Enable;
    void Enable(const std::string& tip, bool isInstant) {
        if (tipText) tipText->text = tip;
        Enable(isInstant);
    }
    // Shows each tip the tutorial chooses.
    void Follow(TutorialController& tutorial) {
        const engine::Ref<TipTutorialView> self(this);
        tutorial.TipShown.Subscribe([self](const std::string& tip) {
            if (self) self->Enable(tip, false);
        });
    }

  protected:
    void UpdateView() override {}
};
