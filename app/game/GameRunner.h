#pragma once

#include "app/game/LaunchOptions.h"

class FrontEnd;

// Runs the game until a stop condition of the options is met. Headless it
// uses the fixed frame time and never sleeps; a front end supplies frame
// times, input and presentation.
class GameRunner {
  public:
    explicit GameRunner(LaunchOptions options) : options_(std::move(options)) {}
    // Returns the process exit code. Without a front end the run is headless.
    int Run(FrontEnd* frontEnd = nullptr);

    // Failed saves in a row after which a run counting races stops with exit code 1.
    static constexpr int kFailedSavesToStop = 3;

  private:
    bool ShouldStop(int finishedRaces) const;
    // True once the popup is open; waits for a start screen with none.
    static bool OpenPopupOnStartScreen(PopupViewState popup);
    static bool IsPopupShown(PopupViewState popup);
    bool SavesKeepFailing() const;

    LaunchOptions options_;
};
