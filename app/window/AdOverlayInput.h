#pragma once

#include <vector>

#include "app/window/AdOverlay.h"
#include "engine/input/SdlInput.h"

// The window's input with the ad overlay in front of the game.
class AdOverlayInput : public engine::SdlInput {
  public:
    AdOverlay* overlay = nullptr;

    void Poll(std::vector<engine::InputEvent>& out) override {
        SdlInput::Poll(out);
        if (overlay) overlay->Route(out);
    }
};
