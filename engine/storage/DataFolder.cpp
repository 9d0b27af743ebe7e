/*
 * Picks the data folder from the override, the environment or the user's home, then creates and
 * checks it. Resolve only works out a path and touches no disk folder; EnsureExists makes it
 * usable. The chosen path is kept in per-context state, separate from both.
 */
#include "engine/storage/DataFolder.h"

#include "engine/storage/FileIo.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// Services started without a login shell may have no HOME.
std::optional<std::string> HomeFolder() {
    if (auto home = Environment("HOME")) return home;
    passwd entry{};
    passwd* result = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r also returns 0 when the user has no entry, and then leaves result null. The
    // strings it finds lie inside buffer, so the folder is copied out before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && *result->pw_dir != '\0')
        return std::string(result->pw_dir);
    return std::nullopt;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::optional<std::string> override) {
    std::filesystem::path folder;
    if (override && !override->empty()) {
        folder = *override;
    } else if (auto fromEnvironment = Environment(std::string(kEnvironmentVariable).c_str())) {
        folder = *fromEnvironment;
    } else if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        folder = std::filesystem::path(*xdg) / kFolderName;
    } else if (auto home = HomeFolder()) {
        folder = std::filesystem::path(*home) / ".local" / "share" / kFolderName;
    } else {
        throw std::runtime_error("cannot find a data folder: HOME is not set; pass --data-dir or set " +
                                 std::string(kEnvironmentVariable));
    }
    // A relative override or variable is taken from the current directory at this moment.
    return std::filesystem::absolute(folder);
}

void DataFolder::EnsureExists(const std::filesystem::path& folder) {
    std::error_code error;
    if (!FileIo::MakeFolders(folder)) error = std::error_code(errno, std::generic_category());
    // A failed query keeps its own error; a path that exists but is, say, a plain file becomes
    // "not a directory".
    if (!error && !std::filesystem::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw std::runtime_error("cannot create data folder " + folder.string() + ": " + error.message());
    // Creating files in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("data folder " + folder.string() + " is not writable");
}

void DataFolder::SetPersistentDataPath(std::filesystem::path folder) {
    S().persistentDataPath = std::move(folder);
}
const std::filesystem::path& DataFolder::PersistentDataPath() {
    return S().persistentDataPath;
}

}  // namespace engine
