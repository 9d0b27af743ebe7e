#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/storage/AppendFile.h"

// One finished race as the designer's report sees it.
struct RaceRow {
    int race = 0;
    int trackLevel = 0;
    int place = 0;
    int racers = 0;
    int points = 0;
    bool doubled = false;
    int total = 0;
    int upgradeLevels[3] = {1, 1, 1};  // speed, boost, points
    int trophies = 0;
    int tasksDone = 0;
    int playerBoosters = 0;
    int playerRamps = 0;
    int opponentBoosters = 0;  // the opponent that took the most boosters
    int opponentRamps = 0;

    friend bool operator==(const RaceRow&, const RaceRow&) = default;
};

// --report DIR: races.csv, one row a race as it finishes (a killed run keeps
// its rows; a power cut the rows flushed at the end), and report.svg, the track
// level, points balance and rolling win rate over the races, written when the
// run ends (a park run's own files are ParkReport's). The careers of --seeds
// share one races.csv with the seed last in each row, and no plot: their race
// numbers start again with each career.
class RunReport {
  public:
    static constexpr int kWinRateWindow = 10;

    // Throws std::runtime_error when the folder or the table cannot be written.
    explicit RunReport(const std::filesystem::path& folder, bool seedColumn = false);
    void AddRace(const RaceRow& row, uint32_t seed = 0);
    // Flushes the table, writes the plot and the run's wall time (report.txt), a park run's with no
    // races to plot; throws std::runtime_error naming the file that could not be written.
    void Finish(size_t parkSamples = 0);

  private:
    void WriteRacePlot() const;

    std::filesystem::path folder_;
    bool seedColumn_;
    engine::AppendFile csv_;
    std::vector<RaceRow> rows_;
    std::chrono::steady_clock::time_point started_;
};
