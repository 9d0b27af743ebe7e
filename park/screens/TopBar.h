#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

// The park's top bar: coins of the current location, the player level and
// the experience bar, kept in step through the park's event bus.
class TopBar : public engine::Component {
  public:
    static constexpr float kCoinsLerp = 0.35f;

    engine::Slider* progressBar = nullptr;
    engine::Text* coinsTxt = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Button* lvlUpBtn = nullptr;
    engine::Button* settingsBtn = nullptr;
    uint64_t lastRenderedAmount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void RenderCoins();
    void RenderLevel();
    void RenderProgressBar();
    void LocationSwitched();
    void LevelUp();
    void OnLevelUp();
    void LevelUpButtonPressed();

  private:
    ButtonBindings buttons_;
};
