#include "app/game/RunReport.h"

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game/SvgPlot.h"
#include "engine/core/Time.h"
#include "engine/storage/FileIo.h"
#include "park/sim/GameManager.h"

namespace {

std::string Csv(std::initializer_list<long long> values) {
    std::string line;
    for (const long long value : values)
        line += (line.empty() ? "" : ",") + std::to_string(value);
    return line + "\n";
}

}  // namespace

RunReport::RunReport(const std::filesystem::path& folder)
    : folder_(folder), started_(std::chrono::steady_clock::now()) {
    if (!engine::FileIo::MakeFolders(folder))
        throw std::runtime_error("cannot write the report into " + folder.string() + ": " +
                                 engine::FileIo::ErrnoMessage(errno));
    if (!csv_.Open(folder / "races.csv"))
        throw std::runtime_error("cannot write the report: " + csv_.Error());
    csv_.Append(
        "race,track_level,place,racers,points,doubled,total,speed_level,boost_level,points_level,trophies,"
        "tasks_done,player_boosters,player_ramps,opponent_boosters,opponent_ramps\n");
}

void RunReport::AddRace(const RaceRow& r) {
    rows_.push_back(r);
    csv_.Append(Csv({r.race, r.trackLevel, r.place, r.racers, r.points, r.doubled ? 1 : 0, r.total,
                     r.upgradeLevels[0], r.upgradeLevels[1], r.upgradeLevels[2], r.trophies, r.tasksDone,
                     r.playerBoosters, r.playerRamps, r.opponentBoosters, r.opponentRamps}));
}

void RunReport::TickPark() {
    GameManager* manager = GameManager::Instance();
    const double now = engine::Time::UnscaledElapsed();
    if (!manager || now + 1e-6 < nextParkSample_) return;
    while (nextParkSample_ <= now + 1e-6)
        nextParkSample_ += kParkPeriod;
    AddPark({now, static_cast<unsigned long long>(manager->softCurrency()), GameManager::CurrentPlayLv(),
             manager->currentLocationNumber()});
}

void RunReport::AddPark(const ParkRow& r) {
    if (!parkCsv_.IsOpen()) {
        if (!parkCsv_.Open(folder_ / "park.csv"))
            throw std::runtime_error("cannot write the report: " + parkCsv_.Error());
        parkCsv_.Append("t,coins,level,location\n");
    }
    parkRows_.push_back(r);
    std::ostringstream line;
    line << r.t << ',' << r.coins << ',' << r.level << ',' << r.location << '\n';
    parkCsv_.Append(line.str());
}

void RunReport::Finish() {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (!rows_.empty() || parkRows_.empty()) WriteRacePlot();
    if (!parkRows_.empty()) WriteParkPlot();

    int totalWins = 0;
    for (const RaceRow& r : rows_)
        totalWins += r.place == 1;
    for (engine::AppendFile* table : {&csv_, &parkCsv_})
        if (table->IsOpen() && !table->Sync())
            throw std::runtime_error("the report is incomplete: " + table->Error());
    char summary[160];
    std::snprintf(summary, sizeof summary, "races %zu wins %d park_samples %zu wall_s %.2f\n", rows_.size(),
                  totalWins, parkRows_.size(), wall);
    const auto summaryPath = folder_ / "report.txt";
    if (const std::string error =
            engine::FileIo::ReplaceFile(summaryPath, summaryPath.string() + ".tmp", summary);
        !error.empty())
        throw std::runtime_error(error);
    std::printf("report races=%zu wins=%d park_samples=%zu wall_s=%.2f dir=%s\n", rows_.size(), totalWins,
                parkRows_.size(), wall, folder_.string().c_str());
    std::fflush(stdout);
}

void RunReport::WriteParkPlot() const {
    std::vector<double> t, coins, level, location;
    for (const ParkRow& r : parkRows_) {
        t.push_back(r.t);
        coins.push_back(static_cast<double>(r.coins));
        level.push_back(r.level);
        location.push_back(r.location);
    }
    SvgPlot plot("Splashway park: " + std::to_string(static_cast<int>(parkRows_.back().t)) + " s", "seconds");
    plot.SetX(t);
    plot.Add({"coins", "#ff7f0e", coins});
    plot.Add({"player level", "#1f77b4", level});
    plot.Add({"location", "#9467bd", location});
    plot.Write((folder_ / "park.svg").string());
}

void RunReport::WriteRacePlot() const {
    std::vector<double> x, level, balance, winRate;
    int wins = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        x.push_back(rows_[i].race);
        level.push_back(rows_[i].trackLevel);
        balance.push_back(rows_[i].total);
        wins += rows_[i].place == 1;
        if (i >= static_cast<size_t>(kWinRateWindow)) wins -= rows_[i - kWinRateWindow].place == 1;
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
