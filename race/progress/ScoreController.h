#pragma once

#include "shell/SingletonBehaviour.h"

// The race's progress numbers. Until racers can reach the finish, a race
// ends by itself after a fixed stand-in span so the flow can run end to end.
class ScoreController : public ControllerBehaviour<ScoreController> {
  public:
    static constexpr float scoreGameStateDelay = 0.9f;
    static constexpr float standInRaceSeconds = 30.0f;

    int TotalTrackLevel() const { return totalTrackLevel_; }
    bool IsRaceOver() const { return isRaceOver_; }

    void Start() override;
    void Initialize() override;
    void Enable() override;
    void Disable() override {}
    void SetRaceOver();

  private:
    int totalTrackLevel_ = 1;
    bool isRaceOver_ = false;
};
