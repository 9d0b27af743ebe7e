/*
 * Declares a menu that keeps listening while only its panel is shown or hidden.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
}

// The pop-up list of park locations; switching to one closes it.
class LocationsMenu : public engine::Component {
  public:
    // Must not be the menu's own object: hiding it would run OnDisable and drop the listener that
    // reopens it.
    engine::GameObject* panel = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* backgroundCloseBtn = nullptr;
    engine::AudioClipPtr openPanelSfx, buttonClickSfx;

    void OnEnable() override;
    void OnDisable() override;
    void OpenPanel();
    void ClosePanel();
    bool IsOpen() const;

  private:
    ButtonBindings buttons_;
};
