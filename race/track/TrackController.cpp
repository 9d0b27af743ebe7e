#include "race/track/TrackController.h"

#include "engine/core/SceneManager.h"
#include "shell/GameController.h"

void TrackController::Initialize() {
    // One track so far: every level races on the first.
    currentTrackBuildIndex_ = GameController::MainSceneIndexOffset + 1;
    engine::SceneManager::LoadSceneAsync(currentTrackBuildIndex_, engine::LoadSceneMode::Additive);
}
