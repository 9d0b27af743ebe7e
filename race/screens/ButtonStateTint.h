#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// Greys a button out while it cannot be pressed, so a player sees why a tap does nothing.
class ButtonStateTint : public engine::Component {
  public:
    engine::Color normalColor = engine::Color::white;
    engine::Color disabledColor{0.62f, 0.64f, 0.7f, 1.0f};

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Button* button_ = nullptr;
    engine::Image* image_ = nullptr;
};
