#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace analytics {

// Where every analytics event ends up: one JSON object per line in
// "analytics.jsonl" in the persistent data folder, readable by a person and
// countable by a script. Each line goes out in a single write(), so a kill
// leaves every earlier line whole, and the file is synced on pause and at
// shutdown. Without a data folder (tests) lines are only kept in memory.
class AnalyticsLog {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // One event. `time` is game time (unscaled seconds since start-up), never
    // the wall clock, so the same seed writes the same file.
    static void Write(const std::string& sink, const std::string& event, nlohmann::ordered_json fields);

    // The latest lines written since the last Reset, newest last (without the newline): at most
    // KeepLatest's count, 4096 unless told otherwise.
    static const std::deque<std::string>& Recorded();
    // A game that only writes the file keeps none: 4096 lines are over a megabyte nobody reads.
    static void KeepLatest(size_t lines);
    // Closes the file and forgets what was recorded.
    static void Reset();
    // Has the current engine context sync the file on pause and at shutdown.
    static void Install();
    static std::filesystem::path FilePath();

  private:
    static bool OpenFile();
    static void Append(const std::string& line);
};

}  // namespace analytics
