/*
 * Keeps a run's races in a table on disk and sums them up at the end. The constructor makes the
 * folder, opens the table and writes its header, so a folder that cannot be used fails there.
 * AddRace appends a line and also keeps the row in memory, because Finish counts the wins and
 * draws the plot from that list. Finish belongs after the last AddRace, as later rows would miss
 * the plot and the summary.
 */
#include "app/game/RunReport.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "app/game/SvgPlot.h"
#include "engine/storage/FileIo.h"

namespace {

// Puts a comma before each value but the first, so 3, 1, 2 gives "3,1,2". There is no line end,
// which leaves room for the caller's seed column.
std::string Csv(std::initializer_list<long long> values) {
    std::string line;
    for (const long long value : values)
        line += (line.empty() ? "" : ",") + std::to_string(value);
    return line;
}

}  // namespace

RunReport::RunReport(const std::filesystem::path& folder, bool seedColumn)
    : folder_(folder), seedColumn_(seedColumn), started_(std::chrono::steady_clock::now()) {
    if (!engine::FileIo::MakeFolders(folder))
        throw std::runtime_error("cannot write the report into " + folder.string() + ": " +
                                 engine::FileIo::ErrnoMessage(errno));
    if (!csv_.Open(folder / "races.csv"))
        throw std::runtime_error("cannot write the report: " + csv_.Error());
    csv_.Append(
        "race,track_level,place,racers,points,doubled,total,speed_level,boost_level,points_level,trophies,"
        "tasks_done,player_boosters,player_ramps,opponent_boosters,opponent_ramps" +
        std::string(seedColumn_ ? ",seed\n" : "\n"));
}

void RunReport::AddRace(const RaceRow& r, uint32_t seed) {
    rows_.push_back(r);
    // The order must match the header written in the constructor, name for name; a new column has
    // to be added in both places.
    csv_.Append(Csv({r.race, r.trackLevel, r.place, r.racers, r.points, r.doubled ? 1 : 0, r.total,
                     r.upgradeLevels[0], r.upgradeLevels[1], r.upgradeLevels[2], r.trophies, r.tasksDone,
                     r.playerBoosters, r.playerRamps, r.opponentBoosters, r.opponentRamps}) +
                (seedColumn_ ? "," + std::to_string(seed) + "\n" : "\n"));
}

void RunReport::Finish(size_t parkSamples) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // A run with neither races nor park samples still gets a plot, with empty panels.
    if (!seedColumn_ && (!rows_.empty() || parkSamples == 0)) WriteRacePlot();

    int totalWins = 0;
    for (const RaceRow& r : rows_)
        totalWins += r.place == 1;
    // The table is flushed before report.txt is replaced, so a failed flush throws and no new
    // summary appears beside an incomplete table.
    if (!csv_.Sync()) throw std::runtime_error("the report is incomplete: " + csv_.Error());
    char summary[160];
    std::snprintf(summary, sizeof summary, "races %zu wins %d park_samples %zu wall_s %.2f\n", rows_.size(),
                  totalWins, parkSamples, wall);
    const auto summaryPath = folder_ / "report.txt";
    if (const std::string error =
            engine::FileIo::ReplaceFile(summaryPath, summaryPath.string() + ".tmp", summary);
        !error.empty())
        throw std::runtime_error(error);
    std::printf("report races=%zu wins=%d park_samples=%zu wall_s=%.2f dir=%s\n", rows_.size(), totalWins,
                parkSamples, wall, folder_.string().c_str());
    std::fflush(stdout);
}

void RunReport::WriteRacePlot() const {
    std::vector<double> x, level, balance, winRate;
    int wins = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        x.push_back(rows_[i].race);
        level.push_back(rows_[i].trackLevel);
        balance.push_back(rows_[i].total);
        wins += rows_[i].place == 1;
        // The race that drops out of the window is taken off again: at index 10, race index 0
        // leaves and the count covers indexes 1 to 10.
        if (i >= static_cast<size_t>(kWinRateWindow)) wins -= rows_[i - kWinRateWindow].place == 1;
        // Early on the divisor is the number of races so far, so two wins in three races show as
        // 66.7, not 20.
        const size_t window = std::min(i + 1, static_cast<size_t>(kWinRateWindow));
        winRate.push_back(100.0 * wins / static_cast<double>(window));
    }
    SvgPlot plot("Splashway run: " + std::to_string(rows_.size()) + " races", "race");
    plot.SetX(x);
    plot.Add({"track level", "#1f77b4", level});
    plot.Add({"points balance", "#ff7f0e", balance});
    plot.Add({"win rate, last " + std::to_string(kWinRateWindow) + " races (%)", "#2ca02c", winRate});
    plot.Write((folder_ / "report.svg").string());
}
