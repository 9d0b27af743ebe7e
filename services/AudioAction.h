#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "services/SoundType.h"

namespace engine {
class Button;
class Image;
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

    void Awake() override;
    void Start() override;
    void ToggleAudio();

  private:
    void ShowState(bool isOn);
    engine::Button* button_ = nullptr;
};
