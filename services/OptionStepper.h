#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/PlayerOptions.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A settings control for one of the player's percentages (a volume, the
// interface size): a button down, the value, a button up. Buttons rather
// than a slider, so a finger, the keys and a controller all work it alike.
class OptionStepper : public engine::Component {
  public:
    PlayerOption option = PlayerOption::MusicVolume;
    engine::Button* less = nullptr;
    engine::Button* more = nullptr;
    engine::Text* valueText = nullptr;
    int step = 10;
    // After each press that changed the value (the mode plays its click).
    engine::Event<> stepped;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step(int direction);

  private:
    void Show();
    int changedToken_ = -1;
};
