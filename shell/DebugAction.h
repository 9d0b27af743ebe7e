#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

// The debug panel's actions: reset, reload, next track, add points or trophies.
class DebugAction : public engine::Component {
  public:
    static constexpr int debugTrophies = 100;

    engine::Button* button = nullptr;

    void Awake() override;

    void ResetGameSettings();
    void ReloadScene();
    void ResetGameSettingsAndReload();
    void SwitchTrackAndReload();
    void DebugAddPoints(int points);
    void DebugAddTrophies();
};
