/*
 * Plays one career per seed on a small pool of threads and prints the results in seed order.
 * Workers draw the next career from a shared counter and write into that career's CareerOutput,
 * while the calling thread empties the outputs one after another. A career that runs ahead of its
 * turn simply gathers its batch until the printer gets to it. Play has to end with Finish, because
 * the printer leaves a career only on a finished batch.
 */
#include "app/game/CareerRunner.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/game/CareerOutput.h"
#include "app/game/GameProcess.h"
#include "app/game/GameRunner.h"
#include "app/game/RunReport.h"
#include "engine/core/Context.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIo.h"
#include "engine/storage/FileLayer.h"

namespace {

// A new save: whatever an earlier run left in the career's folder goes, the deepest first. A career
// that played on what is left would not be the seed's.
void Empty(const std::filesystem::path& folder) {
    std::error_code error;
    // A missing folder has nothing to clear. symlink_status does not follow links, so a link in
    // the folder's place is not emptied through to its target.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return;
    std::vector<std::filesystem::path> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        entries.push_back(it->path());
    if (error)
        throw std::runtime_error("cannot read " + folder.string() + " to start anew: " + error.message());
    // A child's path begins with its parent's and is longer, so descending order puts "a/b/c"
    // before "a/b" and each directory is empty by the time it is removed.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.native() > b.native(); });
    for (const auto& entry : entries)
        if (engine::FileLayer::Current().Remove(entry) != 0)
            throw std::runtime_error("cannot remove " + entry.string() +
                                     " to start anew: " + engine::FileIo::ErrnoMessage(errno));
}

}  // namespace

int CareerRunner::Run() {
    // The printer's own context, for the report's files.
    engine::ScopedContext printer;
    std::filesystem::path saves;
    std::optional<RunReport> report;
    try {
        saves = engine::DataFolder::Resolve(options_.dataDir);
        if (options_.reportDir) report.emplace(*options_.reportDir, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "splashway: %s\n", e.what());
        return 1;
    }

    std::vector<std::unique_ptr<CareerOutput>> careers;
    for (const uint32_t seed : options_.seeds)
        careers.push_back(std::make_unique<CareerOutput>(seed));
    std::atomic<size_t> next{0};
    std::vector<std::jthread> threads;
    // No more threads than careers: 8 jobs for 3 seeds start 3.
    const size_t jobs = std::min(static_cast<size_t>(options_.jobs), careers.size());
    for (size_t j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            // The atomic increment gives each index to one thread only, so no career is played
            // twice.
            for (size_t i; (i = next++) < careers.size();)
                Play(options_, saves, *careers[i]);
        });

    int exitCode = 0;
    for (const auto& career : careers) {
        for (bool finished = false; !finished;) {
            CareerOutput::Batch batch = career->Take();
            std::fwrite(batch.text.data(), 1, batch.text.size(), stdout);
            std::fflush(stdout);
            if (report)
                for (const RaceRow& row : batch.rows)
                    report->AddRace(row, career->seed());
            // The finishing batch can still carry text and rows, so the flag is read after they
            // are written out.
            finished = batch.finished;
            if (batch.exitCode != 0) exitCode = 1;
        }
    }
    threads.clear();
    if (report) try {
            report->Finish();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "splashway: %s\n", e.what());
            exitCode = 1;
        }
    return exitCode;
}

void CareerRunner::Play(const LaunchOptions& options, const std::filesystem::path& saves,
                        CareerOutput& output) {
    LaunchOptions career = options;
    career.seeds.clear();
    career.seed = output.seed();
    career.reportDir.reset();
    const std::filesystem::path folder = saves / ("seed-" + std::to_string(output.seed()));
    career.dataDir = folder.string();
    // Stays 1 if anything below throws, so a career that never got to run counts as failed.
    int exitCode = 1;
    try {
        GameProcess game(career.seed);
        Empty(folder);
        exitCode = GameRunner(career, &output).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "splashway: seed=%u: %s\n", output.seed(), e.what());
    }
    output.Finish(exitCode);
}
