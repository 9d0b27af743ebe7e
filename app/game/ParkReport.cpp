/*
 * Follows a park run over game time, printing status lines and, when given a folder, collecting
 * rows for a CSV file and a plot. Tick drives both on separate clocks and compares the levels with
 * those of the previous frame to catch purchases. Each row goes to the CSV at once and also stays
 * in memory, because Finish draws the plot from all of them.
 */
#include "app/game/ParkReport.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "app/game/SvgPlot.h"
#include "engine/core/Time.h"
#include "engine/storage/FileIo.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/GameManager.h"

namespace {
// Frame times add up in float steps; a hair short of the mark counts as on it.
constexpr double kSlack = 1e-6;
}  // namespace

// The first line is due after one full period, not at time zero. Without a folder no file is
// touched, and Tick does the printing only.
ParkReport::ParkReport(std::optional<double> printPeriod, std::optional<std::filesystem::path> folder)
    : printPeriod_(printPeriod), nextPrint_(printPeriod.value_or(0)), folder_(std::move(folder)) {
    if (!folder_) return;
    if (!engine::FileIo::MakeFolders(*folder_))
        throw std::runtime_error("cannot write the report into " + folder_->string() + ": " +
                                 engine::FileIo::ErrnoMessage(errno));
    if (!csv_.Open(*folder_ / "park.csv"))
        throw std::runtime_error("cannot write the report: " + csv_.Error());
    csv_.Append("t,location,level,coins,income_per_s,served,purchase\n");
}

void ParkReport::Tick() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const double now = engine::Time::UnscaledElapsed();
    if (printPeriod_ && now + kSlack >= nextPrint_) {
        const double mark = nextPrint_;
        // A long frame may pass several marks but prints once, under the first of them. With a
        // period of 10, a due mark of 10 and a time of 35, it prints t=10 and the next mark is 40.
        while (nextPrint_ <= now + kSlack)
            nextPrint_ += *printPeriod_;
        Print(*manager, mark);
    }
    if (!folder_) return;
    // Has to run every frame, before the sample check returns, or a change would be noticed only
    // at the next sample and carry its time.
    NoteChanges(*manager, now);
    if (now + kSlack < nextSample_) return;
    while (nextSample_ <= now + kSlack)
        nextSample_ += kSamplePeriod;
    // Comes before Sample, which copies income_ into the row.
    UpdateIncome(now);
    Add(Sample(*manager, now, {}));
    ++samples_;
}

// The rate is the coins gained between the oldest entry kept and the newest, over the time between
// them: 300 coins at 0 s and 1100 at 40 s give 20 a second. Two entries are always kept once there
// are two; with a single one no time has passed and income_ stays as it was.
void ParkReport::UpdateIncome(double now) {
    tickets_.emplace_back(now, CustomerSpawner::TicketCoins());
    while (tickets_.size() > 2 && tickets_[1].first <= now - kIncomeWindow - kSlack)
        tickets_.pop_front();
    const auto& [since, paid] = tickets_.front();
    if (now > since) income_ = static_cast<double>(tickets_.back().second - paid) / (now - since);
}

void ParkReport::Print(const GameManager& manager, double mark) const {
    std::printf("park t=%.0f location=%d level=%d coins=%llu served=%lld\n", mark,
                manager.currentLocationNumber(), GameManager::CurrentPlayLv(),
                static_cast<unsigned long long>(manager.softCurrency()),
                static_cast<long long>(CustomerSpawner::ServedCustomers()));
    // Makes the line appear at once even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

ParkReport::Levels ParkReport::Read(const GameManager& manager) {
    // NoteChanges turns an index in this list into a ParkUpgrade to name the purchase, so the
    // order here must follow the enum.
    const LocationData& l = manager.CurrentLocation();
    return {manager.currentLocationNumber(),
            {l.slidingPeriodLevel, l.ticketLevel, l.slidesLevel, l.lobbyCapacityLevel, l.queueCapacityLevel,
             l.customerFrequencyLevel},
            l.ornamentLevels};
}

// A level that rose since the last frame was bought (or paid by a video); a newly
// opened location starts its own count.
void ParkReport::NoteChanges(const GameManager& manager, double now) {
    Levels seen = Read(manager);
    const bool moved = seen.location != levels_.location;
    const bool levelled = GameManager::CurrentPlayLv() != playerLevel_;
    // The first call has no earlier level to compare with and adds no row. A move and a level-up
    // in the same frame share one.
    if ((moved || levelled) && playerLevel_ >= 0) Add(Sample(manager, now, {}));
    playerLevel_ = GameManager::CurrentPlayLv();
    // After a move the old levels belong to another location, so comparing them would report
    // purchases nobody made. This also covers the first call, where levels_ is still empty.
    if (!moved) {
        for (size_t i = 0; i < seen.upgrades.size(); ++i)
            if (seen.upgrades[i] > levels_.upgrades[i])
                Add(Sample(manager, now,
                           std::string(kParkUpgradeNames.Name(static_cast<ParkUpgrade>(i))) + " " +
                               std::to_string(seen.upgrades[i])));
        for (const auto& [name, level] : seen.ornaments) {
            auto before = levels_.ornaments.find(name);
            // An ornament not seen before counts as level 0, so its first level is reported.
            if (level > (before == levels_.ornaments.end() ? 0 : before->second))
                Add(Sample(manager, now, "ornament " + name + " " + std::to_string(level)));
        }
    }
    levels_ = std::move(seen);
}

// The income is the one from the last regular sample, so rows added between samples repeat it.
ParkReport::Row ParkReport::Sample(const GameManager& manager, double now, std::string purchase) const {
    return {now,
            manager.currentLocationNumber(),
            GameManager::CurrentPlayLv(),
            static_cast<unsigned long long>(manager.softCurrency()),
            income_,
            static_cast<long long>(CustomerSpawner::ServedCustomers()),
            std::move(purchase)};
}

void ParkReport::Add(const Row& r) {
    rows_.push_back(r);
    char line[96];
    std::snprintf(line, sizeof line, "%.2f,%d,%d,%llu,%.2f,%lld,", r.t, r.location, r.level, r.coins,
                  r.incomePerSecond, r.served);
    // The purchase is joined outside the fixed buffer, as an ornament's name can have any length.
    csv_.Append(line + r.purchase + "\n");
}

void ParkReport::Finish() {
    if (!folder_) return;
    // Done before the check for rows, so a failed write is reported even when there is nothing to
    // plot.
    if (!csv_.Sync()) throw std::runtime_error("the report is incomplete: " + csv_.Error());
    if (rows_.empty()) return;
    std::vector<double> t, coins, level, income;
    SvgPlot plot(
        "Splashway park: " + std::to_string(static_cast<int>(rows_.back().t)) + " s (red lines: purchases)",
        "seconds");
    for (const Row& r : rows_) {
        t.push_back(r.t);
        coins.push_back(static_cast<double>(r.coins));
        level.push_back(r.level);
        income.push_back(r.incomePerSecond);
        // Rows with a purchase also become marks; plain samples, moves and level-ups add only to
        // the curves.
        if (!r.purchase.empty()) plot.Mark(r.t, r.purchase);
    }
    plot.SetX(t);
    plot.Add({"coins", "#ff7f0e", coins});
    plot.Add({"player level", "#1f77b4", level});
    plot.Add({"income per second", "#2ca02c", income});
    plot.Write((*folder_ / "park.svg").string());
}
