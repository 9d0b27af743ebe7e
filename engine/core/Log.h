#pragma once

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EnumTable.h"

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// As log lines and --log-level write them.
inline constexpr EnumTable kLogLevelNames(std::array<std::pair<std::string_view, LogLevel>, 3>{{
    {"info", LogLevel::Info},
    {"warning", LogLevel::Warning},
    {"error", LogLevel::Error},
}});

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine log: plain lines at three levels. Many game behaviours are
// defined as exact log lines, so tests capture entries with LogCapture.
class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Reports a caught exception at error level without rethrowing it.
    static void Exception(const std::exception& e);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped before reaching the sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Replaces where lines go (default: standard output as "[level] message").
    static void SetSink(Sink sink);
    static void ResetSink();
};

// Collects every log entry made while it is alive (all levels, regardless of
// the minimum level), and restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const;
    int Count(std::string_view message) const;
    // Entries whose message starts with the prefix, in order.
    std::vector<std::string> Matching(std::string_view prefix) const;
    void Clear() { entries_.clear(); }

    // The capture taking the current context's lines, taken off it, and one given to the current
    // context: a test that starts a new context midway keeps its capture.
    static LogCapture* Release();
    static void Adopt(LogCapture* capture);

  private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace engine
