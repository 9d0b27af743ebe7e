/*
 * Loads one track scene on top of the race scene and prepares its Track for each race.
 * LoadEditorValues fills two parallel lists from the catalogue; the length of the first is the
 * number of tracks that the other methods count with. Initialize turns the saved level into a
 * track number counted from 1 and starts the loading routine, which stores the Track it finds.
 * InitializeTrack does nothing until that routine has found one.
 */
#include "race/track/TrackController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataReader.h"
#include "game/RaceFlow.h"
#include "race/track/RaceScore.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"

using engine::Log;

void TrackController::LoadEditorValues(const engine::DataReader& reader) {
    trackSceneIndexes.clear();
    trackDifficultyOffsets.clear();
    // Numbers the entries from 1 in file order, so the first track gets 1 + MainSceneIndexOffset.
    int k = 1;
    for (const engine::DataReader& entry : reader.Array("tracks")) {
        trackSceneIndexes.push_back(k++ + RaceFlow::MainSceneIndexOffset);
        trackDifficultyOffsets.push_back({entry.String("Name"), entry.Int("Difficulty", 0, 100)});
        entry.Name("scene");
        entry.Name("file");
        // Read and checked by the track scene's builder.
        entry.Object("look");
        entry.WarnUnread();
    }
    if (trackSceneIndexes.empty()) reader.Fail("tracks", "lists no track");
}

void TrackController::Initialize() {
    RaceFlow* game = RaceFlow::Instance();
    const int level = game ? game->SaveSettings().TotalTrackLevel : 1;
    currentTrackIndex = GetTrackIndexFromTrackLevel(level);
    StartRoutine(LoadTrackSceneAsync(currentTrackIndex));
}

// Levels past the last track start again at the first: with 3 tracks, level 3 gives 3, level 4
// gives 1 and level 7 gives 1.
int TrackController::GetTrackIndexFromTrackLevel(int totalTrackLevel) const {
    // Without tracks the remainder would divide by zero; 0 is clamped to track 1 by the loader.
    const int index = TotalTrackAmount() > 0 ? (totalTrackLevel - 1) % TotalTrackAmount() + 1 : 0;
    Log::Info("TrackController: Track build index: " + std::to_string(index) +
              " / Total track level: " + std::to_string(totalTrackLevel));
    return index;
}

engine::Routine TrackController::LoadTrackSceneAsync(int trackBuildIndex) {
    if (TotalTrackAmount() <= 0) {
        Log::Error("TrackController: No track scenes to load!");
        co_return;
    }
    const int number = engine::Mathf::Clamp(trackBuildIndex, 1, TotalTrackAmount());
    const int buildIndex = number + RaceFlow::MainSceneIndexOffset;
    loadTrackAsync = engine::SceneManager::LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive);
    while (!loadTrackAsync->isDone())
        co_await engine::NextFrame{};
    if (engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(buildIndex)) {
        // Looks only at the scene's root objects, so the Track component must sit on one of them;
        // the first one found is used.
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (auto* found = root->GetComponent<::Track>()) {
                track = found;
                currentTrackIndex = number;
                found->Initialize();
                co_return;
            }
        }
    }
    Log::Error("TrackController: Track script not attached to Track in scene!");
}

void TrackController::InitializeTrack() {
    if (!track) return;
    track->Initialize();
    const RaceScore* score = RaceScore::Instance();
    // Holds once the total level has passed the number of tracks, so a repeated track differs from
    // its first run.
    if (score && track->Slide() && TotalTrackAmount() < score->TotalTrackLevel()) {
        track->Slide()->RandomizeWaterRampAndSpeedBoosterPositions(true);
        Log::Info("TrackController: Randomized Water Ramp and Speed Booster horizontal positions only.");
    }
}

int TrackController::GetTrackDifficultyOffset(int trackBuildIndex) const {
    // Track numbers start at 1 and the list at 0; a number outside the list adds no difficulty.
    if (trackBuildIndex < 1 || trackBuildIndex > static_cast<int>(trackDifficultyOffsets.size())) return 0;
    return trackDifficultyOffsets[trackBuildIndex - 1].Difficulty;
}
