#pragma once

#include <cstdint>
#include <string>

#include "app/game/LaunchOptions.h"

class CareerOutput;
class FrontEnd;

// Runs the game until a stop condition of the options is met. Headless it
// uses the fixed frame time and never sleeps; a front end supplies frame
// times, input and presentation.
class GameRunner {
  public:
    // A career among several sends its lines and race rows to its output, not standard output.
    explicit GameRunner(LaunchOptions options, CareerOutput* career = nullptr)
        : options_(std::move(options)), career_(career) {}
    // Returns the process exit code. Without a front end the run is headless.
    int Run(FrontEnd* frontEnd = nullptr);

    // Failed saves in a row after which a run counting races stops with exit code 1.
    static constexpr int kFailedSavesToStop = 3;
    // Where a career's game clock starts (2024-01-01 12:00 UTC, in ticks), so that no career depends on
    // the machine's clock or on when it started beside the others.
    static constexpr int64_t kCareerClockStart = 638397072000000000;

  private:
    bool ShouldStop(int finishedRaces) const;
    // True once the popup is open; waits for a start screen with none.
    static bool OpenPopupOnStartScreen(PopupViewState popup);
    static bool IsPopupShown(PopupViewState popup);
    bool SavesKeepFailing() const;
    void Complain(const std::string& message) const;

    LaunchOptions options_;
    CareerOutput* career_;
};
