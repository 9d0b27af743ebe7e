#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The settings pop-up: the sound and vibration switches of the park.
class SettingsMenu : public engine::Component {
  public:
    engine::GameObject* menuPanel = nullptr;
    engine::Button* vibrationBtn = nullptr;
    engine::Button* soundBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    // What each switch says it is, beside its colour.
    engine::Text* vibrationState = nullptr;
    engine::Text* soundState = nullptr;
    engine::AudioClipPtr openPanelSfx, closePanelSfx, buttonClickSfx;
    // Tints for the button's Image, with toggleOn for an enabled setting and toggleOff for a
    // disabled one.
    engine::Color toggleOn, toggleOff;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OpenSettingsMenu();
    void CloseSettingsMenu();
    void ToggleVibration();
    void ToggleSound();
    bool IsOpen() const;

  private:
    void ShowSwitch(engine::Button* button, engine::Text* state, bool on);

    ButtonBindings buttons_;
};
