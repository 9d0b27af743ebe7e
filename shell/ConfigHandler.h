#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Config {

// Pushes tuning values into the park's components one second after a scene
// other than the start-up scene has loaded.
class ConfigHandler : public engine::Component {
  public:
    int round_boosters_frequency = 40;
    int profit_round_booster_duration = 30;
    int speed_round_booster_duration = 30;
    bool droneX10RewardEnable = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    // Missing park components are skipped with a warning.
    void Setup();

  private:
    int subscription_ = 0;
};

}  // namespace Config
