#include "app/game/GameProcess.h"

#include "engine/analytics/AnalyticsLog.h"
#include "engine/analytics/PrimaryAttributionSdk.h"
#include "engine/analytics/SecondaryAttributionSdk.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/GameManager.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "race/progress/UpgradeController.h"
#include "services/AnalyticsManager.h"
#include "services/AudioController.h"
#include "services/PlayerOptions.h"
#include "services/SendDeltaEvent.h"
#include "services/SessionState.h"
#include "shell/GameController.h"

void GameProcess::Reset(uint32_t seed) {
    engine::ResetEngine();
    engine::SceneManager::ClearCatalog();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::DeleteAll();
    engine::Random::InitState(seed);
    engine::analytics::AnalyticsLog::Reset();
    engine::analytics::PrimaryAttributionSdk::Reset();
    engine::analytics::SecondaryAttributionSdk::Reset();
    // Class-level state that outlives scene loads, as a new process has it.
    GameController::ResetProcessState();
    AudioController::ResetProcessState();
    SessionState::ResetForProcess();
    SendDeltaEvent::ResetProcessState();
    AnalyticsManager::ResetProcessState();
    PlayerController::ResetProcessState();
    ScoreController::ResetProcessState();
    UpgradeController::ResetProcessState();
    CustomerSpawner::ResetProcessState();
    GameManager::ResetProcessState();
    BoostButtons::cashMultiplier = 1;
    BoostButtons::speedBoosterActive = false;
    PlayerOptions::ResetProcessState();
    PlayerOptions::Load();
}
