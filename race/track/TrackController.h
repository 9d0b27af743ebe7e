#pragma once

#include "shell/SingletonBehaviour.h"

// Chooses the track scene for the saved track level and loads it into the
// race scene.
class TrackController : public SingletonBehaviour<TrackController> {
public:
    // Loads the track scene additively.
    void Initialize() override;
    // Prepares the loaded track for a race.
    void InitializeTrack() {}
    int CurrentTrackBuildIndex() const { return currentTrackBuildIndex_; }

private:
    int currentTrackBuildIndex_ = 0;
};
