#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

// The park's bottom panel. For now it holds the way back to the race.
class UpgradeButtons : public engine::Component {
  public:
    static constexpr const char* kRaceScene = "Main";

    engine::Button* slideAquaBtn = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    // Leaves the park for the race; the park's manager and bus survive the load.
    void OnSwitchMainScene();

  private:
    int subscription_ = 0;
};
