/*
 * Keeps a value inside two bounds and mirrors its normalized position in the fill rectangle's
 * right anchor, updating the fill before listeners hear the change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
    // Bounds may be given in reverse, and std::clamp needs low <= high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(value, low, high);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateFill();
    onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero below. Reversed bounds still work: value 4 from 10 to 0
    // gives -6 / -10 = 0.6.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateFill() {
    if (!fillRect) return;
    fillRect->anchorMin.x = 0.0f;
    fillRect->anchorMax.x = normalizedValue();
}

}  // namespace engine
