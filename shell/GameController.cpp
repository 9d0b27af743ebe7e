#include "shell/GameController.h"

#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/SaveController.h"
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
    if (auto* ads = AdvertisementManager::Instance()) ads->ShowBanner();
    SingletonBehaviour::Awake();
    if (!isInitialized && !IsDuplicate()) {
        defaultGameSettings_ = gameSettings_;
        saveSettings_ = SaveController::Load();
        gameSettings_.TrackLevel = saveSettings_.TotalTrackLevel;
        gameSettings_.AdsEnabled = SaveController::GetAdsEnabled();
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
    co_await engine::NextFrame{};
    SetGameState(GameState::Start);
    SetGameRaceState(GameRaceState::Start);
}

void GameController::SetGameState(GameState newState) {
    if (IsGamePaused()) {
        SetGameRaceState(GameRaceState::Race);
        engine::Time::SetTimeScale(1.0f);
    }
    if (newState == GameState::Loading) {
        ViewController::Instance()->SwitchView(ViewState::Loading);
        TrackController::Instance()->Initialize();
    } else {
        ViewController::Instance()->HidePopupView();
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
    GameStateChangedEvent.Raise(gameState, newState);
    gameState = newState;
    Log::Info("Set game state: " + std::string(GameStateName(newState)));
}

void GameController::EnterStart() {
    UIParticleController::Instance()->Initialize();
    PhysicsController::Instance()->Initialize();
    DebugController::Instance()->Initialize();
    AudioController::Instance()->Initialize();
    ViewController::Instance()->SwitchView(ViewState::Start);
    ScoreController::Instance()->Initialize();
    PlayerController::Instance()->Initialize();
    OpponentController::Instance()->Initialize();
    CameraController::Instance()->Initialize();
    TrackController::Instance()->InitializeTrack();
    PhysicsController::Instance()->InitializeRamps();
    TaskController::Instance()->Initialize();
    TutorialController::Instance()->EnableUpgradeTutorial();
}

void GameController::EnterRace() {
    playerBumpedByOpponents_ = 0;
    opponentsBumpedByPlayer_ = 0;
    playerWonRace = false;
    TaskController::Instance()->Initialize();
    ViewController::Instance()->SwitchView(ViewState::Race);
    ScoreController::Instance()->Enable();
    UpgradeController::Instance()->InitializeUpgradeValues();
    PlayerController::Instance()->Enable();
    OpponentController::Instance()->Enable();
    CameraController::Instance()->Enable();
    PhysicsController::Instance()->Enable();
    TaskController::Instance()->Enable();
    TutorialController::Instance()->EnableMovementTutorial();
    if (levelStarted) levelStarted->Raise(ScoreController::Instance()->TotalTrackLevel());
}

void GameController::EnterScore() {
    ViewController::Instance()->SwitchView(ViewState::Score);
    ScoreController::Instance()->Disable();
    PlayerController::Instance()->Disable();
    CameraController::Instance()->Disable();
    PhysicsController::Instance()->Disable();
    TaskController::Instance()->Disable();
    SaveCurrentSettings();
}

bool GameController::IsGamePaused() const {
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
    gameSettings_.TrackLevel = saveSettings_.TotalTrackLevel;
}

void GameController::ResetDefaultGameSettings() {
    gameSettings_ = defaultGameSettings_;
    saveSettings_ = SaveController::ResetSave();
}

void GameController::PauseWithPopup() {
    PauseGame();
    ViewController::Instance()->ShowPopupView(PopupViewState::Pause);
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && gameState == GameState::Race) PauseWithPopup();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused && gameState == GameState::Race) PauseWithPopup();
}

void GameController::OnNexoPause() {
    if (gameState == GameState::Race && gameRaceState == GameRaceState::Race &&
        !ViewController::Instance()->IsPopupViewActive(PopupViewState::Pause))
        PauseWithPopup();
}
