#pragma once

#include <filesystem>

// Prints one line per finished race of a run, once its points balance is on
// disk, so a kill after the line never loses what it reports:
//   race N: track T place P/R points X total Y
class RaceReport {
  public:
    explicit RaceReport(std::filesystem::path saveFolder) : saveFolder_(std::move(saveFolder)) {}
    // Called once a frame, after the frame's writes have been flushed.
    void Tick();
    int reportedRaces() const { return reported_; }

  private:
    bool BalanceOnDisk(int balance) const;

    std::filesystem::path saveFolder_;
    int reported_ = 0;
    int trackLevel_ = 0;
    bool racing_ = false;
    bool done_ = false;
};
