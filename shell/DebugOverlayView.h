#pragma once

#include "engine/core/Routine.h"
#include "game/ViewBehaviour.h"

namespace engine {
class Text;
}

// The frame-rate overlay: this frame's rate and the average since it was made.
class DebugOverlayView : public ViewBehaviour {
  public:
    static constexpr float updateViewDelay = 0.2f;

    engine::Text* textFPS = nullptr;
    int quantity = 0;
    float currentAverageFPS = 0.0f;
    int currentFPS = 0;
    bool showFPS = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    void UpdateView() override;

  private:
    engine::Routine Refresh();
    engine::RoutineId refresh_ = 0;
};
