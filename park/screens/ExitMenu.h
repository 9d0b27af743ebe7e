#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
}

// The back key's pop-up in the park, as on the race's start screen: it asks whether to quit the game.
class ExitMenu : public engine::Component {
  public:
    engine::GameObject* exitPanel = nullptr;
    engine::Button* quitBtn = nullptr;
    engine::Button* stayBtn = nullptr;
    engine::AudioClipPtr openPanelSfx, closePanelSfx;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OpenExitMenu();
    void CloseExitMenu();
    bool IsOpen() const;

  private:
    ButtonBindings buttons_;
};
