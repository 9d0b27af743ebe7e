/*
 * Runs the race mode as a state machine started by scene loads: the main scene enters Loading, and
 * a track scene added on top enters Start a frame later. SetGameState switches the view, prepares,
 * enables or disables the race controllers, announces the change and then stores it. Pausing is
 * kept apart from these states and works through the race state and the time scale. The live
 * settings take their track level from the save record.
 */
#include "shell/GameController.h"

#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/RequireInstance.h"
#include "game/SaveController.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "race/progress/TaskController.h"
#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/UIParticleController.h"
#include "race/track/CameraController.h"
#include "race/track/PhysicsController.h"
#include "race/track/TrackController.h"
#include "services/AdvertisementManager.h"
#include "services/AudioController.h"
#include "shell/DebugController.h"
#include "shell/ViewController.h"

using engine::Log;

void GameController::Awake() {
    // Comes before the duplicate check, so a second controller waking up also asks for the banner.
    if (auto* ads = AdvertisementManager::Instance()) ads->ShowBanner();
    SingletonBehaviour::Awake();
    // The flag belongs to the context rather than the object, so loading the save and subscribing
    // to scene loads happen once even if another controller wakes later.
    if (!isInitialized && !IsDuplicate()) {
        // Copied before the saved track level and ads flag are applied, so
        // ResetDefaultGameSettings goes back to the editor values.
        defaultGameSettings_ = gameSettings_;
        saveSettings_ = SaveController::Load();
        gameSettings_.TrackLevel = saveSettings_.TotalTrackLevel;
        gameSettings_.AdsEnabled = SaveController::GetAdsEnabled();
        // The subscription is not tied to the controller's lifetime here, so the handler holds a
        // Ref and tests it before each call.
        engine::Ref<GameController> self(this);
        engine::SceneManager::sceneLoaded().Subscribe(
            [self](engine::Scene& scene, engine::LoadSceneMode mode) {
                if (self) self->OnSceneLoaded(scene, mode);
            });
        if (sessionState) {
            sessionState->isReload = false;
            sessionState->isRevive = false;
        }
        isInitialized = true;
    }
    engine::Application::SetTargetFrameRate(targetFrameRate);
    engine::Application::SetQualityLevel(1);
}

void GameController::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    // Load mode and build index must both match. The main scene loaded additively, or a later
    // scene loaded on its own, falls to the last branch and is only logged.
    if (mode == engine::LoadSceneMode::Single && scene.buildIndex() == MainSceneIndexOffset) {
        Log::Info("GameController: Loaded Main scene.");
        SetGameState(GameState::Loading);
        SetGameRaceState(GameRaceState::Start);
    } else if (mode == engine::LoadSceneMode::Additive && scene.buildIndex() > MainSceneIndexOffset) {
        Log::Info("GameController: Loaded Track scene: " + scene.name());
        StartRoutine(LateInitialize());
    } else {
        Log::Info("GameController: Loaded Pre-Main scene: " + scene.name());
    }
}

engine::Routine GameController::LateInitialize() {
    // Entering Start initialises many controllers, so it waits for the next frame instead of
    // running inside the scene load callback.
    co_await engine::NextFrame{};
    SetGameState(GameState::Start);
    SetGameRaceState(GameRaceState::Start);
}

void GameController::SetGameState(GameState newState) {
    // Changing state from a paused race must restore the time scale, or the next state would begin
    // with time stopped.
    if (IsGamePaused()) {
        SetGameRaceState(GameRaceState::Race);
        engine::Time::SetTimeScale(1.0f);
    }
    if (newState == GameState::Loading) {
        RequireInstance<ViewController>().SwitchView(ViewState::Loading);
        RequireInstance<TrackController>().Initialize();
    } else {
        RequireInstance<ViewController>().HidePopupView();
        switch (newState) {
            case GameState::Start:
                EnterStart();
                break;
            case GameState::Race:
                EnterRace();
                break;
            case GameState::Score:
                EnterScore();
                break;
            case GameState::Loading:
                break;
        }
    }
    // While the Enter methods and the event's listeners run, gameState still holds the old state;
    // code called from there should use the event's arguments to learn the new one.
    GameStateChangedEvent.Raise(gameState, newState);
    gameState = newState;
    Log::Info("Set game state: " + std::string(kGameStateNames.Name(newState)));
}

// The order matters when adding a step: PhysicsController is initialised early, but its ramps are
// set up only after InitializeTrack has run.
void GameController::EnterStart() {
    RequireInstance<UIParticleController>().Initialize();
    RequireInstance<PhysicsController>().Initialize();
    RequireInstance<DebugController>().Initialize();
    RequireInstance<AudioController>().Initialize();
    RequireInstance<ViewController>().SwitchView(ViewState::Start);
    RequireInstance<ScoreController>().Initialize();
    RequireInstance<PlayerController>().Initialize();
    RequireInstance<OpponentController>().Initialize();
    RequireInstance<CameraController>().Initialize();
    RequireInstance<TrackController>().InitializeTrack();
    RequireInstance<PhysicsController>().InitializeRamps();
    RequireInstance<TaskController>().Initialize();
    RequireInstance<TutorialController>().EnableUpgradeTutorial();
}

void GameController::EnterRace() {
    playerBumpedByOpponents_ = 0;
    opponentsBumpedByPlayer_ = 0;
    // Cleared here and not in EnterStart, because RateUsService reads the last result on the start
    // screen that follows the race.
    playerWonRace = false;
    RequireInstance<TaskController>().Initialize();
    RequireInstance<ViewController>().SwitchView(ViewState::Race);
    RequireInstance<ScoreController>().Enable();
    RequireInstance<UpgradeController>().InitializeUpgradeValues();
    RequireInstance<PlayerController>().Enable();
    RequireInstance<OpponentController>().Enable();
    RequireInstance<CameraController>().Enable();
    RequireInstance<PhysicsController>().Enable();
    RequireInstance<TaskController>().Enable();
    RequireInstance<TutorialController>().EnableMovementTutorial();
    // The event asset is optional; when set, it is raised after the controllers have been enabled.
    if (levelStarted) levelStarted->Raise(RequireInstance<ScoreController>().TotalTrackLevel());
}

void GameController::EnterScore() {
    RequireInstance<ViewController>().SwitchView(ViewState::Score);
    RequireInstance<ScoreController>().Disable();
    RequireInstance<PlayerController>().Disable();
    RequireInstance<CameraController>().Disable();
    RequireInstance<PhysicsController>().Disable();
    RequireInstance<TaskController>().Disable();
    // Saving comes last, once the score, player and task controllers have been disabled.
    SaveCurrentSettings();
}

bool GameController::IsGamePaused() const {
    // In effect a test for zero: denorm_min is the smallest positive float, so a scale of 0 counts
    // as paused while slow motion at 0.1 does not.
    return engine::Time::TimeScale() <= std::numeric_limits<float>::denorm_min();
}

void GameController::PauseGame() {
    SetGameRaceState(GameRaceState::Pause);
    engine::Time::SetTimeScale(0.0f);
}

void GameController::UnpauseGame() {
    SetGameRaceState(GameRaceState::Race);
    engine::Time::SetTimeScale(1.0f);
}

void GameController::SaveCurrentSettings() {
    SaveController::Save(saveSettings_);
    // Repeats the link made in Awake, so the live settings follow a track level that changed in
    // the save record.
    gameSettings_.TrackLevel = saveSettings_.TotalTrackLevel;
}

// Replaces both records together, so progress is lost along with the changed settings.
void GameController::ResetDefaultGameSettings() {
    gameSettings_ = defaultGameSettings_;
    saveSettings_ = SaveController::ResetSave();
}

void GameController::PauseWithPopup() {
    PauseGame();
    RequireInstance<ViewController>().ShowPopupView(PopupViewState::Pause);
}

void GameController::OnApplicationFocus(bool hasFocus) {
    // Focus loss and application pause may both arrive for one interruption; the second PauseGame
    // then sets the same values again.
    if (!hasFocus && gameState == GameState::Race) PauseWithPopup();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused && gameState == GameState::Race) PauseWithPopup();
}

void GameController::OnNexoPause() {
    // Stricter than the focus handlers: a race already paused, or one with the pause popup
    // showing, is left alone.
    if (gameState == GameState::Race && gameRaceState == GameRaceState::Race &&
        !RequireInstance<ViewController>().IsPopupViewActive(PopupViewState::Pause))
        PauseWithPopup();
}
