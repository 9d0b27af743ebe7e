#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A stopwatch of game time for testing builds; the clear button starts it over.
class DebugTimer : public engine::Component {
  public:
    engine::Text* timerTxt = nullptr;
    engine::Button* clearBtn = nullptr;
    float timerSeconds = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Clear() { timerSeconds = 0.0f; }

    // Minutes and seconds, each at least two digits ("#00:00").
    static std::string Format(float seconds);
};
