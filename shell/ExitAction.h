#pragma once

#include "engine/core/Component.h"

// The exit popup: the back key on the start screen closes popups; the exit
// button quits.
class ExitAction : public engine::Component {
  public:
    void Update() override;
    void HideView();
    void ExitGame();
};
