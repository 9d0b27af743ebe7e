#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace Features::ScreenTap {

// On the castle: a tap on it opens the castle menu.
class SceneTapListerner : public engine::Component, public engine::IPointerClickHandler {
  public:
    void OnPointerClick() override;
};

}  // namespace Features::ScreenTap
