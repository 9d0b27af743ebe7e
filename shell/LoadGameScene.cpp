/*
 * Holds a start screen and then moves on to character select. Awake picks the screen and starts a
 * fixed hold, and the end of that hold starts the scene load. A second path keeps prepared
 * routines in members and starts the same load from a session flag or a timeout.
 */
#include "shell/LoadGameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Goldtrail::Components {

void LoadGameScene::Awake() {
    // The orientation is sampled only from the first frame on, so this is always the portrait screen.
    engine::GameObject* shown = screenlandscape ? screen1 : screen2;
    engine::GameObject* hidden = screenlandscape ? screen2 : screen1;
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
    engine::Log::Info("Start-up: holding the start screen for 2 seconds");
    StartRoutine(HoldForSessionStart());
}

void LoadGameScene::Update() {
    // Other orientations, such as lying face up, leave the last value in place.
    switch (engine::Input::deviceOrientation()) {
        case engine::DeviceOrientation::LandscapeLeft:
            screenlandscape = true;
            break;
        case engine::DeviceOrientation::Portrait:
            screenlandscape = false;
            break;
        default:
            break;
    }
}

engine::Routine LoadGameScene::HoldForSessionStart() {
    co_await engine::Seconds{kHoldSeconds};
    StartRoutine(PerformReady());
}

engine::Routine LoadGameScene::PerformReady() {
    engine::SceneManager::LoadSceneAsync("selectCharacter", engine::LoadSceneMode::Single);
    co_await engine::NextFrame{};
    engine::Log::Info("show ads");
}

engine::Routine LoadGameScene::WaitForSessionStart() {
    if (_session_start_ready) co_await engine::NextFrame{};
    StopRoutine(checkForSessionStartId_);
    _session_start_ready = true;
}

engine::Routine LoadGameScene::CheckForSessionStart() {
    float wait_time = 2.0f;
    while (true) {
        // Ends on the flag or once the two seconds are used up: with frames of 0.5 s the fourth
        // one takes 2.0 down to 0. The small threshold absorbs float rounding left by the
        // subtraction.
        if (_session_start_ready || !(wait_time > 0.00001f)) {
            StartRoutine(std::move(performReadyRoutine_));
            co_return;
        }
        co_await engine::NextFrame{};
        wait_time -= engine::Time::UnscaledDeltaTime();
    }
}

// Has to run before either Start method below, because those move the stored routines out of the
// members.
void LoadGameScene::InitializeWaitRoutines() {
    holdForSessionStartRoutine_ = HoldForSessionStart();
    performReadyRoutine_ = PerformReady();
    waitForSessionStartRoutine_ = WaitForSessionStart();
    checkForSessionStartRoutine_ = CheckForSessionStart();
}

engine::RoutineId LoadGameScene::StartWaitForSessionStart() {
    return StartRoutine(std::move(waitForSessionStartRoutine_));
}

engine::RoutineId LoadGameScene::StartCheckForSessionStart() {
    // The id is kept because WaitForSessionStart stops this routine by it.
    checkForSessionStartId_ = StartRoutine(std::move(checkForSessionStartRoutine_));
    return checkForSessionStartId_;
}

void LoadGameScene::HandleRunInitialized() {
    engine::Destroy(gameObject());
}

}  // namespace Goldtrail::Components
