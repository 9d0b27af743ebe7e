#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/GameState.h"

// A button that moves the race to another state. One press acts once: the
// button stays non-interactable until it is enabled again.
class GameStateAction : public engine::Component {
  public:
    GameState gameState = GameState::Start;

    void Awake() override;
    void OnEnable() override;
    void SwitchGameState();
    void ReloadScene();
    engine::Button* button() const { return button_; }

  private:
    engine::Button* button_ = nullptr;
};
