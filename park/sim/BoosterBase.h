#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Base of the park's round boosters: a countdown in unscaled time, so the
// speed-up does not shorten it, with the effect started and stopped by the
// subclass.
class BoosterBase : public engine::Component {
  public:
    // How the offer shows this booster.
    std::string CircleSprite;
    std::string IconSprite;
    std::string Title;
    engine::Color IconColor = engine::Color::white;
    float Duration = 30.0f;
    engine::GameObject* TimerIndicator = nullptr;
    engine::Text* TimerText = nullptr;

    void Update() override;

    virtual void StartEffect();
    virtual void StopEffect();
    bool IsActivated() const { return isActivated; }
    float RemainingSeconds() const { return timer; }

  protected:
    bool isActivated = false;
    float timer = 0.0f;
};
