#include "engine/analytics/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/EngineSubsystems.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"

namespace engine::analytics {
namespace {

// Enough for a test to look at a whole run, small enough never to matter.
constexpr size_t kRecordedLimit = 4096;

struct State {
    int fd = -1;
    std::filesystem::path path;
    bool failed = false;
    std::deque<std::string> recorded;  // once full, every event drops the oldest
};

State& Current() {
    static State state;
    return state;
}

// A line cut short by a power loss must not swallow the next one.
bool EndsWithNewline(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size == 0) return true;
    char last = '\n';
    return pread(fd, &last, 1, info.st_size - 1) != 1 || last == '\n';
}

}  // namespace

std::filesystem::path AnalyticsLog::FilePath() {
    const auto& folder = DataFolder::PersistentDataPath();
    return folder.empty() ? std::filesystem::path() : folder / kFileName;
}

void AnalyticsLog::Write(const std::string& sink, const std::string& event, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    // Milliseconds are plenty and keep the text free of float noise.
    line["time"] = std::round(Time::UnscaledElapsed() * 1000.0) / 1000.0;
    line["sink"] = sink;
    line["event"] = event;
    for (auto& [key, value] : fields.items())
        line[key] = std::move(value);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    State& state = Current();
    if (state.recorded.size() >= kRecordedLimit) state.recorded.pop_front();
    state.recorded.push_back(text);
    Append(text + "\n");
}

const std::deque<std::string>& AnalyticsLog::Recorded() {
    return Current().recorded;
}

void AnalyticsLog::Reset() {
    State& state = Current();
    if (state.fd >= 0) close(state.fd);
    state = State{};
}

bool AnalyticsLog::OpenFile() {
    State& state = Current();
    const auto path = FilePath();
    if (state.fd >= 0 && path == state.path) return true;
    if (state.fd >= 0) close(state.fd);
    state.fd = -1;
    state.path = path;
    if (path.empty()) return false;
    state.fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (state.fd < 0) return false;
    if (!EndsWithNewline(state.fd) && write(state.fd, "\n", 1) != 1) return false;
    return true;
}

void AnalyticsLog::Append(const std::string& line) {
    State& state = Current();
    if (!OpenFile()) {
        if (!state.path.empty() && !state.failed)
            Log::Warning("Analytics: cannot open " + state.path.string() + ": " + std::strerror(errno));
        state.failed = !state.path.empty();
        return;
    }
    // One write() per line: O_APPEND places it whole at the end. A kill that
    // lands inside a write crossing a page can still cut that one line short;
    // the next open ends it, so every other line stays readable.
    ssize_t written = write(state.fd, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size())) {
        // A full disk may take part of a line: end it so the next line stays readable.
        if (written > 0) written = write(state.fd, "\n", 1);
        if (!state.failed) Log::Warning("Analytics: cannot append to " + state.path.string());
        state.failed = true;
        return;
    }
}

namespace {
// Lines go to disk on pause and at shutdown, not one flush per line: a killed
// process keeps what it wrote, and a flush a line cost a headless run 3 %.
[[maybe_unused]] const bool kRegistered = EngineSubsystems::Register({
    .name = "analytics",
    .save =
        [] {
            if (Current().fd >= 0) fdatasync(Current().fd);
        },
});
}  // namespace

}  // namespace engine::analytics
