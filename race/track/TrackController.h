#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/SingletonBehaviour.h"

class Track;

namespace engine {
class DataReader;
}

// A track's label and the offset it adds to the opponents' difficulty.
struct TrackDifficulty {
    std::string Name;
    int Difficulty = 0;
};

// Chooses the track scene for the saved track level, loads it into the race
// scene and prepares it for each race.
class TrackController : public SingletonBehaviour<TrackController> {
  public:
    // Editor values: one entry per track (only the count is used), and the difficulty offsets.
    std::vector<int> trackSceneIndexes;
    std::vector<TrackDifficulty> trackDifficultyOffsets;

    // Reads the track list ("tracks": Name, Difficulty) of the track catalogue.
    void LoadEditorValues(const engine::DataReader& reader);

    void Initialize() override;
    void InitializeTrack();
    int GetTrackIndexFromTrackLevel(int totalTrackLevel) const;
    int GetTrackDifficultyOffset(int trackBuildIndex) const;
    engine::Routine LoadTrackSceneAsync(int trackBuildIndex);

    ::Track* Track() const { return track.Get(); }
    int CurrentTrackIndex() const { return currentTrackIndex; }
    int TotalTrackAmount() const { return static_cast<int>(trackSceneIndexes.size()); }
    int TrackEntranceAttachIndex() const {
        return currentTrackIndex == 1 || currentTrackIndex == 3 ? 55 : 45;
    }
    const engine::AsyncOperation* LoadOperation() const { return loadTrackAsync.get(); }

  private:
    std::shared_ptr<engine::AsyncOperation> loadTrackAsync;
    engine::Ref<::Track> track;
    int currentTrackIndex = 1;
};
