#pragma once

#include <filesystem>

class RunReport;
struct RaceRow;

// Prints one line per finished race of a run, once its points balance is on
// disk, so a kill after the line never loses what it reports:
//   race N: track T place P/R points X total Y
class RaceReport {
  public:
    // With a run report, each reported race also becomes a row of it.
    explicit RaceReport(std::filesystem::path saveFolder, RunReport* runReport = nullptr)
        : saveFolder_(std::move(saveFolder)), runReport_(runReport) {}
    // Called once a frame, after the frame's writes have been flushed.
    void Tick();
    int reportedRaces() const { return reported_; }

  private:
    bool BalanceOnDisk(int balance) const;
    RaceRow Row(int racers) const;

    std::filesystem::path saveFolder_;
    RunReport* runReport_;
    int reported_ = 0;
    int trackLevel_ = 0;
    bool racing_ = false;
    bool done_ = false;
};
