#include "shell/GameStateAction.h"

#include "engine/core/SceneManager.h"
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
        AudioController::Instance()->PlaySound(SoundType::UICancel, 1.0f);
        ReloadScene();
        UpgradeController::Instance()->DidUpgradeBeforeRace = false;
    } else {
        GameController::Instance()->SetGameState(gameState);
        if (gameState == GameState::Race) GameController::Instance()->SetGameRaceState(GameRaceState::Race);
    }
    if (button_) button_->interactable = false;
}

void GameStateAction::ReloadScene() {
    engine::SceneManager::LoadScene(GameController::MainSceneIndexOffset, engine::LoadSceneMode::Single);
}
