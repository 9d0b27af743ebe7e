#include "services/analytics/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/Context.h"
#include "engine/core/EngineSubsystems.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIo.h"
#include "engine/storage/FileLayer.h"

namespace analytics {
namespace {

// Enough for a test to look at a whole run, small enough never to matter.
constexpr size_t kRecordedLimit = 4096;

struct State {
    int fd = -1;
    std::filesystem::path path;
    bool failed = false;
    off_t size = 0;  // where the whole lines end
    size_t keep = kRecordedLimit;
    std::deque<std::string> recorded;  // once full, every event drops the oldest

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (fd >= 0) engine::FileLayer::Current().Close(fd);
    }
};

State& Current() {
    return engine::Current<State>();
}

// Where the last whole line ends: a line cut short by a power loss is dropped,
// so the file stays a run of whole lines and the next one starts clean.
std::optional<off_t> WholeLinesEnd(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<off_t> end;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[4096];
        off_t at = info.st_size;
        end = 0;
        while (at > 0) {
            const off_t from = std::max<off_t>(0, at - static_cast<off_t>(sizeof buffer));
            const ssize_t got = pread(fd, buffer, static_cast<size_t>(at - from), from);
            if (got != at - from) {
                end.reset();
                break;
            }
            if (const void* found = ::memrchr(buffer, '\n', static_cast<size_t>(got))) {
                end = from + (static_cast<const char*>(found) - buffer) + 1;
                break;
            }
            at = from;
        }
        if (end && *end == info.st_size) end.reset();
    }
    close(fd);
    return end;
}

}  // namespace

std::filesystem::path AnalyticsLog::FilePath() {
    const auto& folder = engine::DataFolder::PersistentDataPath();
    return folder.empty() ? std::filesystem::path() : folder / kFileName;
}

void AnalyticsLog::Write(const std::string& sink, const std::string& event, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    // Milliseconds are plenty and keep the text free of float noise.
    line["time"] = std::round(engine::Time::UnscaledElapsed() * 1000.0) / 1000.0;
    line["sink"] = sink;
    line["event"] = event;
    for (auto& [key, value] : fields.items())
        line[key] = std::move(value);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    State& state = Current();
    if (state.keep > 0) {
        if (state.recorded.size() >= state.keep) state.recorded.pop_front();
        state.recorded.push_back(text);
    }
    Append(text + "\n");
}

const std::deque<std::string>& AnalyticsLog::Recorded() {
    return Current().recorded;
}

void AnalyticsLog::KeepLatest(size_t lines) {
    State& state = Current();
    state.keep = lines;
    while (state.recorded.size() > lines)
        state.recorded.pop_front();
}

void AnalyticsLog::Reset() {
    State& state = Current();
    if (state.fd >= 0) engine::FileLayer::Current().Close(state.fd);
    state.fd = -1;
    state.path.clear();
    state.failed = false;
    state.size = 0;
    state.recorded.clear();
}

bool AnalyticsLog::OpenFile() {
    State& state = Current();
    const auto path = FilePath();
    if (state.fd >= 0 && path == state.path) return true;
    if (state.fd >= 0) engine::FileLayer::Current().Close(state.fd);
    state.fd = -1;
    state.path = path;
    if (path.empty()) return false;
    engine::FileLayer& disk = engine::FileLayer::Current();
    struct stat info {};
    const bool existed = stat(path.c_str(), &info) == 0;
    const std::optional<off_t> wholeLines = existed ? WholeLinesEnd(path) : std::nullopt;
    state.fd = disk.Open(path, engine::FileLayer::OpenMode::Append);
    if (state.fd < 0) return false;
    if (wholeLines && disk.Truncate(state.fd, *wholeLines) != 0) return false;
    state.size = fstat(state.fd, &info) == 0 ? info.st_size : 0;
    // A new file's name must reach the disk too, or a power cut loses every synced line.
    if (!existed) engine::FileIo::SyncFolder(path.parent_path());
    return true;
}

void AnalyticsLog::Append(const std::string& line) {
    State& state = Current();
    if (!OpenFile()) {
        if (!state.path.empty() && !state.failed)
            engine::Log::Warning("Analytics: cannot open " + state.path.string() + ": " +
                                 std::strerror(errno));
        state.failed = !state.path.empty();
        return;
    }
    // One write() per line: O_APPEND places it whole at the end. A kill that
    // lands inside a write crossing a page can still cut that one line short;
    // the next open drops it, so every other line stays readable.
    engine::FileLayer& disk = engine::FileLayer::Current();
    const ssize_t written = disk.Write(state.fd, line.data(), line.size());
    if (written == static_cast<ssize_t>(line.size())) {
        state.size += written;
    } else {
        // A full disk may take part of a line: take it back so the file stays whole lines.
        if (written > 0) disk.Truncate(state.fd, state.size);
        if (!state.failed) engine::Log::Warning("Analytics: cannot append to " + state.path.string());
        state.failed = true;
        return;
    }
}

void AnalyticsLog::Install() {
    // Lines go to disk on pause and at shutdown, not one flush per line: a killed
    // process keeps what it wrote, and a flush a line cost a headless run 3 %.
    engine::EngineSubsystems::Register({
        .name = "analytics",
        .save =
            [] {
                if (Current().fd >= 0) engine::FileLayer::Current().Sync(Current().fd);
            },
    });
}

}  // namespace analytics
