/*
 * Runs the whole game headless with its save folder prepared to cause trouble, and judges it by
 * exit code, standard output and standard error. The cases are a save that cannot be read, a
 * folder where saving keeps failing, and balances at the edge of the number range. Each test
 * prepares the folder first and then calls Run, which replaces the captured texts of the run
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "app/game/GameRunner.h"
#include "engine/core/Application.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::storage_test::TempFolder;
namespace fs = std::filesystem;

// Whole headless runs of the bot against a save folder prepared to go wrong.
class BadSave : public TestWorld {
  protected:
    int Run(int races) {
        LaunchOptions options;
        options.headless = options.autoplay = true;
        options.races = races;
        options.seconds = 600.0;
        options.dataDir = save_.Path().string();
        options.logLevel = engine::LogLevel::Error;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = GameRunner(options).Run();
        out_ = testing::internal::GetCapturedStdout();
        err_ = testing::internal::GetCapturedStderr();
        return code;
    }

    TempFolder save_;
    std::string out_, err_;
};

TEST_F(BadSave, AnUnreadableSaveStopsStartUpAndIsLeftAlone) {
    const std::string saved = R"({"version":1,"values":{"PointCount":{"i":500}}})";
    TempFolder::WriteFile(save_ / "prefs.json", saved);
    // This needs an ordinary user account, as root can read a file whatever its mode.
    fs::permissions(save_ / "prefs.json", fs::perms::none);
    EXPECT_EQ(Run(1), 1);
    EXPECT_NE(err_.find("splashway: saved preferences: cannot read " + (save_ / "prefs.json").string()),
              std::string::npos)
        << err_;
    // Reading is allowed again so that the test itself can compare the content.
    fs::permissions(save_ / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(TempFolder::ReadFile(save_ / "prefs.json"), saved);
}

TEST_F(BadSave, ARunCountingRacesStopsWhenSavesKeepFailing) {
    // A non-empty directory takes the name prefs.json.tmp, so no file can be created there and a
    // plain remove cannot clear it.
    fs::create_directories(save_ / "prefs.json.tmp" / "blocker");
    double wall = 0.0;
    // Each reading moves the clock on by 0.05 seconds, so time limits pass without real waiting.
    engine::Application::SetWallClock([&wall] { return wall += 0.05; });
    EXPECT_EQ(Run(2), 1);
    EXPECT_NE(err_.find("splashway: stopped: progress cannot be saved (cannot create "), std::string::npos)
        << err_;
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    // The log (standard output, headless) names the failure once, not once a frame.
    const std::string failed = "[error] PreferenceStore: could not save";
    EXPECT_NE(out_.find(failed), std::string::npos) << out_;
    // The first and the last match are at the same place, so the message occurs once.
    EXPECT_EQ(out_.find(failed), out_.rfind(failed)) << out_;
    EXPECT_EQ(out_.find("race 1:"), std::string::npos);
}

TEST_F(BadSave, ExtremeSavedBalancesNeverShowNegativePoints) {
    // 2147483647 is the largest 32-bit signed integer, so one more point would overflow it; -50 is
    // negative from the start.
    for (const char* balance : {"2147483647", "-50"}) {
        SCOPED_TRACE(balance);
        TempFolder::WriteFile(save_ / "prefs.json",
                              std::string(R"({"version":1,"values":{"PointCount":{"i":)") + balance +
                                  R"(},"TrophyCount":{"i":)" + balance + R"(},"TotalRaceAmount":{"i":)" +
                                  balance + R"(}}})");
        ASSERT_EQ(Run(1), 0) << err_;
        std::smatch line;
        // The pattern accepts a minus sign, so a negative total is found and then fails the
        // comparison below.
        ASSERT_TRUE(std::regex_search(out_, line, std::regex("points (-?\\d+) total (-?\\d+)"))) << out_;
        EXPECT_GE(std::stoll(line[1]), 0);
        EXPECT_GE(std::stoll(line[2]), 0);
        ResetAll();
    }
}

}  // namespace
