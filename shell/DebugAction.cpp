/*
 * Carries out the debug panel's actions on the live game settings and the saved progress. The
 * combined actions change GameController's settings first and then call ReloadScene, which copies
 * the track level and ads flag to the save side before loading the main scene.
 */
#include "shell/DebugAction.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/RequireInstance.h"
#include "game/SaveController.h"
#include "shell/GameController.h"

void DebugAction::Awake() {
    button = GetComponent<engine::Button>();
}

void DebugAction::ResetGameSettings() {
    RequireInstance<GameController>().ResetDefaultGameSettings();
}

void DebugAction::ReloadScene() {
    GameController* game = GameController::Instance();
    // The stored level is at least 1: a TrackLevel of 0 is written as 1, and 5 stays 5.
    game->SaveSettings().TotalTrackLevel = std::max(1, game->GameSettings().TrackLevel);
    const bool adsEnabled = game->GameSettings().AdsEnabled;
    // Ads are switched only when the stored flag differs from the live setting.
    if (SaveController::GetAdsEnabled() != adsEnabled) {
        if (adsEnabled) {
            SaveController::EnableAds();
            engine::Log::Info("DebugAction: Enabled ads!");
        } else {
            SaveController::DisableAds();
            engine::Log::Info("DebugAction: Disabled ads!");
        }
    }
    engine::SceneManager::LoadScene(GameController::MainSceneIndexOffset, engine::LoadSceneMode::Single);
}

void DebugAction::ResetGameSettingsAndReload() {
    ResetGameSettings();
    ReloadScene();
}

void DebugAction::SwitchTrackAndReload() {
    // The level must rise before the reload: 4 becomes 5 here, and ReloadScene then writes 5 to
    // TotalTrackLevel.
    RequireInstance<GameController>().MutableGameSettings().TrackLevel += 1;
    ReloadScene();
}

void DebugAction::DebugAddPoints(int points) {
    SaveController::AddPoints(points);
}

void DebugAction::DebugAddTrophies() {
    SaveController::AddTrophies(debugTrophies);
}
