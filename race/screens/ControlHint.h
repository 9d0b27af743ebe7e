#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class DataReader;
class Text;
}  // namespace engine

// A line that tells how to steer with the control in the player's hands: the
// mouse, a finger, the keys or a controller, or the sides of the screen when
// tap-to-steer is on. It changes as soon as the player picks up another one.
class ControlHint : public engine::Component {
  public:
    engine::Text* text = nullptr;
    std::string mouse, touch, keyboard, gamepad, tapToSteer;

    // "mouse", "touch", "keyboard", "gamepad" and "tapToSteer" of a data entry.
    void ReadTexts(const engine::DataReader& texts);
    // What the line says now.
    const std::string& Current() const;

    void OnEnable() override { Show(); }
    void Update() override { Show(); }

  private:
    void Show();
};
