#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "services/PlayerOptions.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A settings switch for one of the player's on-or-off options, on its
// button: a press flips it; it shows the option as it is, spelled out as
// well as coloured.
class OptionSwitch : public engine::Component {
  public:
    PlayerOption option = PlayerOption::ReducedMotion;
    engine::Image* image = nullptr;
    engine::Text* stateText = nullptr;
    engine::Color onColor = engine::Color::white;
    engine::Color offColor = engine::Color::gray;
    std::string onText = "ON";
    std::string offText = "OFF";
    // After each press, with the new state (the mode plays its click).
    engine::Event<bool> flipped;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Flip();

  private:
    void Show();
    int changedToken_ = -1;
};
