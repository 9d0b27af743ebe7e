#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
}

// A countdown bar: runs down over N seconds of real time and reports when it expires.
class ReviveCountdown : public engine::Component {
  public:
    engine::Image* fill = nullptr;
    engine::Event<> Expired;

    void Update() override;
    void StartCountdown(float seconds);
    void Stop() { isActive = isPaused = false; }

    bool IsActive() const { return isActive; }
    bool IsPaused() const { return isPaused; }
    float Remaining() const { return remaining; }

  private:
    float duration = 0.0f;
    float remaining = 0.0f;
    bool isActive = false;
    bool isPaused = false;
};
