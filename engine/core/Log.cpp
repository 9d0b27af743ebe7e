/*
 * Sends each log line to one place: the active capture if there is one, else the sink, else
 * standard output. The level functions all go through Write, and the settings belong to the
 * current engine context. Captures nest, each remembering the one it replaced, so they must end in
 * reverse order of creation.
 */
#include "engine/core/Log.h"
#include "engine/core/Context.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct State {
    LogLevel minimumLevel = LogLevel::Info;
    Log::Sink sink;
    LogCapture* activeCapture = nullptr;
};

State& S() {
    return Current<State>();
}

void WriteToStdout(const LogEntry& entry) {
    // Appended piecewise: GCC 12 at -O3 warns falsely (-Wrestrict) on the chained operator+ form.
    std::string line;
    // Brackets, space and newline take 4 characters and the longest level name 7, so 12 covers the
    // 11 needed without a second allocation.
    line.reserve(entry.message.size() + 12);
    line.append("[").append(kLogLevelNames.Name(entry.level)).append("] ").append(entry.message).append("\n");
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Exception(const std::exception& e) {
    Write(LogLevel::Error, std::string("Exception: ") + e.what());
}

void Log::Write(LogLevel level, std::string_view message) {
    // Before the game's engine exists (reading the command line) a line goes straight out.
    Context* context = Context::CurrentOrNull();
    if (!context) {
        WriteToStdout({level, std::string(message)});
        return;
    }
    State& s = context->Get<State>();
    // A line below the level costs no copy.
    if (!s.activeCapture && level < s.minimumLevel) return;
    LogEntry entry{level, std::string(message)};
    // A captured line stops here and does not reach the sink.
    if (s.activeCapture) {
        s.activeCapture->entries_.push_back(entry);
        return;
    }
    if (s.sink)
        s.sink(entry);
    else
        WriteToStdout(entry);
}

void Log::SetMinimumLevel(LogLevel level) {
    S().minimumLevel = level;
}
LogLevel Log::MinimumLevel() {
    return S().minimumLevel;
}
void Log::SetSink(Sink s) {
    S().sink = std::move(s);
}
void Log::ResetSink() {
    // An empty sink makes Write fall back to standard output.
    S().sink = nullptr;
}

// The initialiser reads the old capture before the body replaces it.
LogCapture::LogCapture() : previous_(S().activeCapture) {
    S().activeCapture = this;
}
LogCapture::~LogCapture() {
    S().activeCapture = previous_;
}

LogCapture* LogCapture::Release() {
    // Leaves no capture active, not even the previous one.
    return std::exchange(S().activeCapture, nullptr);
}

void LogCapture::Adopt(LogCapture* capture) {
    S().activeCapture = capture;
}

bool LogCapture::Contains(std::string_view message) const {
    return Count(message) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message == message) return true;
    return false;
}

int LogCapture::Count(std::string_view message) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.message == message) ++n;
    return n;
}

std::vector<std::string> LogCapture::Matching(std::string_view prefix) const {
    std::vector<std::string> out;
    // substr stops at the end of the message, so one shorter than the prefix simply compares
    // unequal.
    for (const auto& e : entries_)
        if (std::string_view(e.message).substr(0, prefix.size()) == prefix) out.push_back(e.message);
    return out;
}

}  // namespace engine
