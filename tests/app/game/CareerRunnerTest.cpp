#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/game/CareerOutput.h"
#include "app/game/CareerRunner.h"
#include "app/game/LaunchOptions.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::storage_test::TempFolder;

struct Played {
    std::string text;
    std::vector<RaceRow> rows;
    int exitCode = -1;
};

// What a career sends its output until it is over, as the printer takes it.
Played Drain(CareerOutput& output) {
    Played played;
    for (bool finished = false; !finished;) {
        CareerOutput::Batch batch = output.Take();
        played.text += batch.text;
        played.rows.insert(played.rows.end(), batch.rows.begin(), batch.rows.end());
        finished = batch.finished;
        played.exitCode = batch.exitCode;
    }
    return played;
}

// Careers of these seeds at once, each on a thread of its own, with every log line.
std::vector<Played> PlaySideBySide(const std::vector<uint32_t>& seeds) {
    const TempFolder saves;
    std::string list;
    for (const uint32_t seed : seeds)
        list += (list.empty() ? "" : ",") + std::to_string(seed);
    const LaunchOptions options =
        LaunchOptions::Parse({"--seeds", list, "--races", "2", "--log-level", "info"});
    std::vector<std::unique_ptr<CareerOutput>> outputs;
    std::vector<std::thread> threads;
    for (const uint32_t seed : seeds)
        outputs.push_back(std::make_unique<CareerOutput>(seed));
    for (auto& output : outputs)
        threads.emplace_back(
            [&options, &saves, &output] { CareerRunner::Play(options, saves.Path(), *output); });
    std::vector<Played> played;
    for (auto& output : outputs)
        played.push_back(Drain(*output));
    for (std::thread& thread : threads)
        thread.join();
    return played;
}

// Two games in one process share nothing: each plays, line for line, as it plays alone.
TEST(CareerRunner, TwoCareersSideBySidePlayAsEachAlone) {
    const Played first = PlaySideBySide({1}).front();
    const Played second = PlaySideBySide({2}).front();
    const std::vector<Played> both = PlaySideBySide({1, 2});

    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(first.rows.size(), 2u);
    EXPECT_NE(first.text.find("seed=1 race 2: track"), std::string::npos) << first.text;
    EXPECT_NE(first.text.find("seed=1 [info] Set game state: Race"), std::string::npos);
    // Different seeds play different races, so a career that took the other's state would show.
    EXPECT_NE(first.rows, second.rows);
    for (size_t i = 0; i < both.size(); ++i) {
        const Played& alone = i == 0 ? first : second;
        EXPECT_EQ(both[i].exitCode, 0);
        EXPECT_EQ(both[i].text, alone.text) << "seed " << i + 1;
        EXPECT_EQ(both[i].rows, alone.rows) << "seed " << i + 1;
    }
}

}  // namespace
