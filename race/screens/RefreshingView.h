#pragma once

#include "engine/core/Routine.h"
#include "game/ViewBehaviour.h"

// A HUD view whose texts are refreshed every updateViewDelay seconds while it
// is active, not every frame; the first refresh comes one delay after activation.
class RefreshingView : public ViewBehaviour {
  public:
    static constexpr float updateViewDelay = 0.3f;

    void OnEnable() override { StartRefresh(); }
    void OnDisable() override { StopRoutine(updateViewRoutine_); }

  protected:
    void StartRefresh() {
        StopRoutine(updateViewRoutine_);
        updateViewRoutine_ = StartRoutine(UpdateViewRoutine());
    }

  private:
    engine::Routine UpdateViewRoutine() {
        while (true) {
            co_await engine::Seconds{updateViewDelay};
            UpdateView();
        }
    }

    engine::RoutineId updateViewRoutine_ = 0;
};
