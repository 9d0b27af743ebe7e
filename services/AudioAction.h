#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "services/SoundType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// A settings toggle for music, sound or vibration; shows the switch's state.
class AudioAction : public engine::Component {
  public:
    AudioType toggleAudioType = AudioType::Music;
    std::string enabledSprite;
    std::string disabledSprite;
    engine::Color enabledColor = engine::Color::white;
    engine::Color disabledColor = engine::Color::gray;
    engine::Image* buttonImage = nullptr;
    // Optional: spells the state out for a player who cannot tell the colours apart.
    engine::Text* stateText = nullptr;
    std::string enabledText = "ON";
    std::string disabledText = "OFF";

    void Awake() override;
    void Start() override;
    void ToggleAudio();

  private:
    void ShowState(bool isOn);
    engine::Button* button_ = nullptr;
};
