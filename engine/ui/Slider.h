#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class RectTransform;

// A bar showing a value between two bounds; the fill rectangle's right
// anchor follows the value (a progress bar). It takes no pointer input.
class Slider : public Component {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    RectTransform* fillRect = nullptr;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the bounds; listeners hear only real changes.
    void SetValue(float value);
    float normalizedValue() const;

    void Awake() override { UpdateFill(); }

  private:
    void UpdateFill();
    float value_ = 0.0f;
};

}  // namespace engine
