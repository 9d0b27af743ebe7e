/*
 * Declares the controller that other code uses to read the race state, change settings and move
 * between states. It is reachable both as a singleton and through the RaceFlow interface, and both
 * routes share the same settings, save record and bump counters. State changes go through
 * SetGameState, which does the work belonging to a state, while SetGameRaceState only records the
 * phase within it.
 */
#pragma once

#include <functional>

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/GameEventArg.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/RaceFlow.h"
#include "game/SaveSettings.h"
#include "game/SingletonBehaviour.h"
#include "services/SessionState.h"

// The persistent heart of the race mode: owns the live settings and the race
// save record, reacts to scene loads and runs the race state machine.
class GameController : public SingletonBehaviour<GameController>, public RaceFlow {
  public:
    using RaceFlow::MainSceneIndexOffset;
    using SingletonBehaviour<GameController>::Instance;

    // Assigning this directly would skip the view switch, the controller setup and the change
    // event.
    GameState gameState = GameState::Loading;
    GameRaceState gameRaceState = GameRaceState::Start;
    int targetFrameRate = 120;
    Korvane::GameEvents::GameEventArg* levelStarted = nullptr;
    // May be null; when set, its reload and revive flags are cleared during the one-time setup.
    SessionState* sessionState = nullptr;
    bool playerWonRace = false;
    // Raised with (old state, new state) before the new state is stored.
    engine::Event<GameState, GameState> GameStateChangedEvent;

    // Editor values, set by the scene before the controller wakes.
    void SetEditorSettings(const ::GameSettings& settings) { gameSettings_ = settings; }

    GameState CurrentGameState() const override { return gameState; }
    bool PlayerWonRace() const override { return playerWonRace; }
    void SetPlayerWonRace(bool won) override { playerWonRace = won; }
    // The leading :: is needed because the method hides the type of the same name inside this
    // class.
    const ::GameSettings& GameSettings() const override { return gameSettings_; }
    ::GameSettings& MutableGameSettings() override { return gameSettings_; }
    ::SaveSettings& SaveSettings() override { return saveSettings_; }
    // The settings as they stood before saved progress was applied.
    const ::GameSettings& DefaultGameSettings() const { return defaultGameSettings_; }
    int playerBumpedByOpponents() const { return playerBumpedByOpponents_; }
    int opponentsBumpedByPlayer() const { return opponentsBumpedByPlayer_; }

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    void SetGameState(GameState newState) override;
    // Leaves the time scale alone, so setting Pause here does not stop the race; PauseGame changes
    // both.
    void SetGameRaceState(GameRaceState state) { gameRaceState = state; }
    bool IsGamePaused() const;
    void PauseGame();
    void UnpauseGame();
    void SaveCurrentSettings() override;
    void ResetDefaultGameSettings();
    void UpdatePlayerBumped() override { ++playerBumpedByOpponents_; }
    void UpdateOpponentBumped() override { ++opponentsBumpedByPlayer_; }
    void OnNexoPause();

  private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    engine::Routine LateInitialize();
    void PauseWithPopup();
    void EnterStart();
    void EnterRace();
    void EnterScore();

    static constexpr engine::ContextValue<bool, struct GameControllerInitialized> isInitialized{};

    ::GameSettings gameSettings_;
    ::GameSettings defaultGameSettings_;
    ::SaveSettings saveSettings_;
    // Zeroed on entering a race, so the totals remain readable on the score screen.
    int playerBumpedByOpponents_ = 0;
    int opponentsBumpedByPlayer_ = 0;
};
