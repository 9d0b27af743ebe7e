/*
 * Checks the analytics log both as a file of JSON lines and as a bounded list in memory. Events
 * reach it through the two attribution SDKs or directly through Write, and the tests read the file
 * back from a temporary folder. The log and both SDKs keep static state, so the fixture resets
 * them around a test, and calling Reset in the middle of one stands for a new run over an existing
 * file.
 */
#include "services/analytics/AnalyticsLog.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "services/analytics/PrimaryAttributionSdk.h"
#include "services/analytics/SecondaryAttributionSdk.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using analytics::AnalyticsLog;
using engine::storage_test::TempFolder;

// An unterminated tail is returned as a line too, so a cut record still counts here; tests that
// care about the final newline look at the raw text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsFile : public ::testing::Test {
  protected:
    TempFolder folder;

    void SetUp() override {
        Reset();
        engine::DataFolder::SetPersistentDataPath(folder.Path());
    }
    void TearDown() override {
        // Reset comes before the path is cleared and before the temporary folder is destroyed with
        // the fixture, so the log is finished with the file first.
        Reset();
        engine::DataFolder::SetPersistentDataPath({});
    }
    static void Reset() {
        AnalyticsLog::Reset();
        analytics::PrimaryAttributionSdk::Reset();
        analytics::SecondaryAttributionSdk::Reset();
    }
    std::string File() const { return TempFolder::ReadFile(folder / AnalyticsLog::kFileName); }
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineAndKeysStayOut) {
    analytics::PrimaryAttributionSdk::InitSDK("SecretPrimaryKey000000");
    analytics::PrimaryAttributionSdk::StartSDK();
    analytics::PrimaryAttributionSdk::SendEvent("STG_LV5", {{"STG_LV5", "1"}});
    auto& second = analytics::SecondaryAttributionSdk::GetInstance("SECRETSECONDARYKEY00000000000000");
    // Leaves no trace: three lines are expected below although four events are sent or written.
    second.SendEvent("dropped before connecting");
    second.Connect();
    second.SendEvent("STG_LV5");
    // The quotes and the newline inside the value must be escaped, or this one event would spread
    // over two lines of the file.
    AnalyticsLog::Write("delta", "popUp", {{"params", {{"popUpName", "say \"hi\"\n"}}}});

    const std::string text = File();
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(text.back(), '\n');
    const auto primary = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(primary["sink"], "primary");
    EXPECT_EQ(primary["event"], "STG_LV5");
    EXPECT_EQ(primary["values"], nlohmann::json({{"STG_LV5", "1"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["sink"], "secondary");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["popUpName"], "say \"hi\"\n");
    EXPECT_EQ(text.find("Secret"), std::string::npos);
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
    const auto& recorded = AnalyticsLog::Recorded();
    // Lines in memory are the same text as in the file, without the newline.
    EXPECT_EQ(std::vector<std::string>(recorded.begin(), recorded.end()), lines);
}

TEST_F(AnalyticsFile, OnlyTheLatestLinesAreKeptInMemoryWhileTheFileKeepsAll) {
    constexpr int kWritten = 5000;
    for (int i = 0; i < kWritten; ++i)
        AnalyticsLog::Write("primary", "e" + std::to_string(i), {});
    const auto& recorded = AnalyticsLog::Recorded();
    ASSERT_EQ(recorded.size(), 4096u);
    // The oldest lines are dropped first: of 5000 written, 5000 - 4096 = 904 are gone, so the
    // front is e904 and the back e4999.
    EXPECT_EQ(nlohmann::json::parse(recorded.front())["event"], "e" + std::to_string(kWritten - 4096));
    EXPECT_EQ(nlohmann::json::parse(recorded.back())["event"], "e" + std::to_string(kWritten - 1));
    EXPECT_EQ(Lines(File()).size(), static_cast<size_t>(kWritten));
}

// The game itself keeps no lines in memory: over a long run they would be a megabyte nobody reads.
TEST_F(AnalyticsFile, AGameThatOnlyWritesTheFileKeepsNoLinesInMemory) {
    AnalyticsLog::Write("primary", "before", {});
    // Also discards the line already held. The file is unaffected and ends with 1 + 10 = 11 lines.
    AnalyticsLog::KeepLatest(0);
    EXPECT_TRUE(AnalyticsLog::Recorded().empty());
    for (int i = 0; i < 10; ++i)
        AnalyticsLog::Write("primary", "e" + std::to_string(i), {});
    EXPECT_TRUE(AnalyticsLog::Recorded().empty());
    EXPECT_EQ(Lines(File()).size(), 11u);
}

TEST_F(AnalyticsFile, ALineCutShortBeforeIsDroppedSoTheFileStaysWholeLines) {
    // The first tail is a few characters long, the second 10000 without a newline, so the end of
    // the last whole line must be found however far back it lies.
    for (const std::string& before : {std::string("{\"event\":\"whole\"}\n{\"event\":\"cut"),
                                      "{\"event\":\"whole\"}\n" + std::string(10000, 'x')}) {
        // Without this the log would carry on from the previous pass instead of examining the file
        // just prepared.
        AnalyticsLog::Reset();
        TempFolder::WriteFile(folder / AnalyticsLog::kFileName, before);
        AnalyticsLog::Write("delta", "next", nlohmann::ordered_json::object());
        const auto lines = Lines(File());
        ASSERT_EQ(lines.size(), 2u) << File();
        EXPECT_EQ(lines[0], "{\"event\":\"whole\"}");
        EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "next");
    }
    // Nothing but a cut line: the file starts over.
    AnalyticsLog::Reset();
    TempFolder::WriteFile(folder / AnalyticsLog::kFileName, "{\"event\":\"cu");
    AnalyticsLog::Write("delta", "next", nlohmann::ordered_json::object());
    ASSERT_EQ(Lines(File()).size(), 1u) << File();
}

TEST_F(AnalyticsFile, AKillCutsAtMostTheLastLineAndTheNextRunDropsIt) {
    // The parent has written nothing yet in this test, so its first Write after the kill meets the
    // file as a new run would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child loops until it is killed and so never returns into the test runner. The
        // padding varies from 0 to 499 characters, which gives the lines different lengths.
        for (int i = 0;; ++i)
            AnalyticsLog::Write("delta", "event" + std::to_string(i),
                                {{"params", {{"padding", std::string(static_cast<size_t>(i % 500), 'x')}}}});
    }
    // Polls the file until the child has clearly been writing; there is no other signal between
    // the two processes.
    while (Lines(File()).size() < 40) {
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing can be appended after the parent's line.
    waitpid(child, &status, 0);
    // The kernel may stop a write that crosses a page when the kill lands, so
    // the line being written may be cut; the next run drops it, and every line
    // before it is whole.
    AnalyticsLog::Write("delta", "next", nlohmann::ordered_json::object());
    const std::string text = File();
    const auto lines = Lines(text);
    ASSERT_GE(lines.size(), 41u);
    EXPECT_EQ(text.back(), '\n');
    const size_t last = lines.size() - 1;
    // Line i must hold event i, which shows that no line was lost, repeated or damaged before the
    // cut.
    for (size_t i = 0; i < last; ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[i])["event"], "event" + std::to_string(i));
    EXPECT_EQ(nlohmann::json::parse(lines[last])["event"], "next");
}

}  // namespace
