#pragma once

#include "engine/ui/Button.h"
#include "game/GameState.h"
#include "game/GameStateSwitch.h"

// A button that moves the race to another state. One press acts once: the
// button stays non-interactable until it is enabled again.
class GameStateAction : public GameStateSwitch {
  public:
    GameState gameState = GameState::Start;

    void Awake() override;
    void OnEnable() override;
    void SwitchGameState() override;
    void ReloadScene();
    engine::Button* button() const { return button_; }

  private:
    engine::Button* button_ = nullptr;
};
