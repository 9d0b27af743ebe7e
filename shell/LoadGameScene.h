#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Goldtrail::Components {

// The start-up scene: shows the start screen, holds it while the session
// starts, then loads the character select scene.
class LoadGameScene : public engine::Component {
  public:
    static constexpr double kHoldSeconds = 2.0;

    engine::GameObject* screen1 = nullptr;  // landscape
    engine::GameObject* screen2 = nullptr;  // portrait
    bool screenlandscape = false;

    void Awake() override;
    void Update() override;

    void InitializeWaitRoutines();
    void HandleRunInitialized();
    // The session gate a publisher layer would drive: mark started, or wait for it.
    engine::RoutineId StartWaitForSessionStart();
    engine::RoutineId StartCheckForSessionStart();
    bool sessionStartReady() const { return _session_start_ready; }

  private:
    engine::Routine HoldForSessionStart();
    engine::Routine PerformReady();
    engine::Routine WaitForSessionStart();
    engine::Routine CheckForSessionStart();

    bool _session_start_ready = false;
    engine::Routine holdForSessionStartRoutine_;
    engine::Routine performReadyRoutine_;
    engine::Routine waitForSessionStartRoutine_;
    engine::Routine checkForSessionStartRoutine_;
    engine::RoutineId checkForSessionStartId_ = 0;
};

}  // namespace Goldtrail::Components
