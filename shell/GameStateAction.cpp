/*
 * Turns a button press into a change of game state. Awake wires the click to SwitchGameState,
 * which reloads the main scene when the target is Start and otherwise passes the target to the
 * game controller.
 */
#include "shell/GameStateAction.h"

#include "engine/core/SceneManager.h"
#include "game/RequireInstance.h"
#include "race/progress/UpgradeController.h"
#include "services/AudioController.h"
#include "shell/GameController.h"

void GameStateAction::Awake() {
    button_ = GetComponent<engine::Button>();
    if (button_) button_->onClick.Subscribe([this] { SwitchGameState(); });
}

void GameStateAction::OnEnable() {
    if (button_) button_->interactable = true;
}

void GameStateAction::SwitchGameState() {
    if (gameState == GameState::Start) {
        RequireInstance<AudioController>().PlaySound(SoundType::UICancel, 1.0f);
        ReloadScene();
        RequireInstance<UpgradeController>().DidUpgradeBeforeRace = false;
    } else {
        RequireInstance<GameController>().SetGameState(gameState);
        // Race also needs its sub-state set, which is done after the game state has changed.
        if (gameState == GameState::Race)
            RequireInstance<GameController>().SetGameRaceState(GameRaceState::Race);
    }
    if (button_) button_->interactable = false;
}

void GameStateAction::ReloadScene() {
    engine::SceneManager::LoadScene(GameController::MainSceneIndexOffset, engine::LoadSceneMode::Single);
}
