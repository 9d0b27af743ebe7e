#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "race/progress/SaveSettings.h"
#include "services/SessionState.h"
#include "game/GameEventArg.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/SingletonBehaviour.h"

// The persistent heart of the race mode: owns the live settings and the race
// save record, reacts to scene loads and runs the race state machine.
class GameController : public SingletonBehaviour<GameController> {
  public:
    static constexpr int MainSceneIndexOffset = 2;

    GameState gameState = GameState::Loading;
    GameRaceState gameRaceState = GameRaceState::Start;
    int targetFrameRate = 120;
    Korvane::GameEvents::GameEventArg* levelStarted = nullptr;
    SessionState* sessionState = nullptr;
    bool playerWonRace = false;
    // Raised with (old state, new state) before the new state is stored.
    engine::Event<GameState, GameState> GameStateChangedEvent;

    // Editor values, set by the scene before the controller wakes.
    void SetEditorSettings(const ::GameSettings& settings) { gameSettings_ = settings; }

    const ::GameSettings& GameSettings() const { return gameSettings_; }
    ::GameSettings& MutableGameSettings() { return gameSettings_; }
    // The record itself is shared: the score, audio and tutorial parts update its fields.
    ::SaveSettings& SaveSettings() { return saveSettings_; }
    const ::GameSettings& DefaultGameSettings() const { return defaultGameSettings_; }
    int playerBumpedByOpponents() const { return playerBumpedByOpponents_; }
    int opponentsBumpedByPlayer() const { return opponentsBumpedByPlayer_; }

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    void SetGameState(GameState newState);
    void SetGameRaceState(GameRaceState state) { gameRaceState = state; }
    bool IsGamePaused() const;
    void PauseGame();
    void UnpauseGame();
    void SaveCurrentSettings();
    void ResetDefaultGameSettings();
    void UpdatePlayerBumped() { ++playerBumpedByOpponents_; }
    void UpdateOpponentBumped() { ++opponentsBumpedByPlayer_; }
    void OnNexoPause();

    // Forgets the one-time set-up, as a new process would (tests).
    static void ResetProcessState() { isInitialized = false; }

  private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    engine::Routine LateInitialize();
    void PauseWithPopup();
    void EnterStart();
    void EnterRace();
    void EnterScore();

    static inline bool isInitialized = false;

    ::GameSettings gameSettings_;
    ::GameSettings defaultGameSettings_;
    ::SaveSettings saveSettings_;
    int playerBumpedByOpponents_ = 0;
    int opponentsBumpedByPlayer_ = 0;
};
