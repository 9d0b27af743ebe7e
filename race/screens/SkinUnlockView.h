#pragma once

#include "engine/core/SceneManager.h"
#include "shell/GameController.h"
#include "shell/ViewBehaviour.h"

// The popup that unlocks a skin. Its contents arrive with their own feature; until then it is an
// empty screen that can be switched to, and closing it after a race goes on to the next one.
class SkinUnlockView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }
    void OnDisable() override {
        const GameController* game = GameController::Instance();
        if (reloading_ || !game || game->gameState != GameState::Score) return;
        reloading_ = true;
        engine::SceneManager::LoadScene(GameController::MainSceneIndexOffset, engine::LoadSceneMode::Single);
    }

  protected:
    void UpdateView() override {}

  private:
    bool reloading_ = false;
};
