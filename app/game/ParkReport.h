#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/AppendFile.h"

class GameManager;

// The park as the designer follows it, from two options:
// --park-report S prints one line every S seconds of game time,
//   park t=T location=L level=P coins=C served=N
// and --report DIR in a park run writes park.csv (a row every kSamplePeriod
// seconds, and one at each purchase, level-up and change of location) and,
// at the end, park.svg.
class ParkReport {
  public:
    static constexpr double kSamplePeriod = 10.0;
    // Tickets come in batches, one a slide period: the rate is taken over several.
    static constexpr double kIncomeWindow = 30.0;

    struct Row {
        double t = 0;  // seconds of game time
        int location = 0;
        int level = 0;
        unsigned long long coins = 0;
        double incomePerSecond = 0;  // tickets paid over the last kIncomeWindow seconds
        long long served = 0;
        std::string purchase;  // "speed 2", "ornament IceCream 1"; empty on a plain sample
    };

    // Throws std::runtime_error when park.csv cannot be written.
    ParkReport(std::optional<double> printPeriod, std::optional<std::filesystem::path> folder);
    // Called once a frame by the runner.
    void Tick();
    // Flushes park.csv to disk and writes park.svg; throws std::runtime_error naming the file that could
    // not be written.
    void Finish();
    size_t samples() const { return samples_; }

  private:
    // The levels a purchase raises, as last seen, for one location; the upgrades in ParkUpgrade's order.
    struct Levels {
        int location = -1;
        std::array<int32_t, 6> upgrades{};
        std::map<std::string, int32_t> ornaments;
    };
    static Levels Read(const GameManager& manager);
    void Print(const GameManager& manager, double mark) const;
    // A row for each level that rose since the last frame, and one when the player level or the location
    // changed.
    void NoteChanges(const GameManager& manager, double now);
    void UpdateIncome(double now);
    Row Sample(const GameManager& manager, double now, std::string purchase) const;
    void Add(const Row& row);

    std::optional<double> printPeriod_;
    double nextPrint_ = 0;
    std::optional<std::filesystem::path> folder_;
    engine::AppendFile csv_;
    std::vector<Row> rows_;
    size_t samples_ = 0;
    double nextSample_ = 0;
    std::deque<std::pair<double, int64_t>> tickets_;  // (time, ticket coins so far) at each sample
    double income_ = 0;
    Levels levels_;
    int playerLevel_ = -1;
};
