#pragma once

#include "engine/core/Component.h"

// The leaderboard button: there is no leaderboard service, so it hides itself.
class Leaderboard : public engine::Component {
  public:
    void Start() override { Hide(); }
    void OnEnable() override { Hide(); }
    void ShowLeaderboard();

  private:
    void Hide();
};
