#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

// Makes a button grow and shrink rhythmically to draw the eye, and settles
// it back to its resting size when stopped.
class PulsingButtonAnimator : public engine::Component {
  public:
    bool pulseOnAwake = false;
    bool pulseOnAwakeInScoreState = false;
    float speed = 1.0f;
    float size = 1.1f;

    void OnEnable() override;
    void OnDisable() override;

    void StartPulsing();
    void StopPulsing();
    void SetOverrideSize(float minSize);
    bool IsPulsing() const { return isPulsing; }
    bool IsStopping() const { return isStopping; }
    const engine::Vector3& OriginalScale() {
        EnsureButton();
        return originalScale;
    }

  private:
    const engine::Transform* EnsureButton();
    engine::Routine PulseRoutine();
    engine::Routine SettleRoutine();

    engine::Transform* button = nullptr;
    engine::Vector3 originalScale = engine::Vector3::one;
    bool isPulsing = false;
    bool isStopping = false;
    engine::RoutineId pulseRoutine = 0;
    engine::RoutineId settleRoutine = 0;
};
