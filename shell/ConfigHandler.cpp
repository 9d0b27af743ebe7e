/*
 * Copies tuning values into the round-booster timer, both boosters and the drone after a scene
 * load. OnSceneLoaded schedules Setup, which looks the components up afresh on each run.
 */
#include "shell/ConfigHandler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "park/sim/Drone.h"
#include "park/sim/ProfitBooster.h"
#include "park/sim/RoundBoosterTimer.h"
#include "park/sim/SpeedBooster.h"

namespace Config {

void ConfigHandler::OnEnable() {
    // The handler captures this, so the id is kept for OnDisable to remove it; left subscribed, it
    // could call into a destroyed component.
    subscription_ = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void ConfigHandler::OnDisable() {
    engine::SceneManager::sceneLoaded().Unsubscribe(subscription_);
}

void ConfigHandler::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    // Single and Additive loads both count, and each schedules its own Setup; a repeated run just
    // writes the same values again.
    if (scene.buildIndex() != 0) Invoke([this] { Setup(); }, 1.0f);
}

void ConfigHandler::Setup() {
    auto missing = [](const char* what) {
        engine::Log::Warning(std::string("ConfigHandler: no ") + what + " in the loaded scenes; skipped");
    };
    // Each lookup stands alone: without a timer, the boosters and the drone are still configured.
    if (auto* timer = engine::FindObjectOfType<RoundBoosterTimer>())
        timer->SetFrequency(round_boosters_frequency);
    else
        missing("round-booster timer");
    if (auto* profit = engine::FindObjectOfType<ProfitBooster>())
        profit->Duration = static_cast<float>(profit_round_booster_duration);
    else
        missing("profit round booster");
    if (auto* speed = engine::FindObjectOfType<General::RoundBooster::SpeedBooster>())
        speed->Duration = static_cast<float>(speed_round_booster_duration);
    else
        missing("speed round booster");
    if (auto* drone = engine::FindObjectOfType<Drone>())
        drone->droneX10Reward = droneX10RewardEnable;
    else
        missing("drone");
}

}  // namespace Config
