#pragma once

#include <filesystem>

class CareerOutput;
class RunReport;
struct RaceRow;

// Prints one line per finished race of a run, once its points balance is on
// disk, so a kill after the line never loses what it reports:
//   race N: track T place P/R points X total Y
class RaceReport {
  public:
    // With a run report, each reported race also becomes a row of it; a career of several prints its
    // lines and hands its rows to its output instead.
    explicit RaceReport(std::filesystem::path saveFolder, RunReport* runReport = nullptr,
                        CareerOutput* career = nullptr)
        : saveFolder_(std::move(saveFolder)), runReport_(runReport), career_(career) {}
    // Called once a frame, after the frame's writes have been flushed.
    void Tick();
    int reportedRaces() const { return reported_; }

  private:
    bool BalanceOnDisk(int balance) const;
    RaceRow Row(int racers) const;

    std::filesystem::path saveFolder_;
    RunReport* runReport_;
    CareerOutput* career_;
    int reported_ = 0;
    int trackLevel_ = 0;
    bool racing_ = false;
    bool done_ = false;
};
