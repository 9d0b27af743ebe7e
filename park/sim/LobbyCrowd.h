#pragma once

#include <vector>

#include "engine/core/Component.h"

class Lobby;

// The visitors waiting in the lobby, as the player sees them: the lobby hides
// the visitors it holds, so standing figures in its yard show as many as have
// finished walking in (as far as the yard has figures).
class LobbyCrowd : public engine::Component {
  public:
    Lobby* lobby = nullptr;
    std::vector<engine::GameObject*> figures;

    void LateUpdate() override;
    // How many figures stand in the yard now.
    int Shown() const { return shown_; }

  private:
    int shown_ = -1;
};
