/*
 * Passes each file operation straight to its system call and picks the layer that serves it.
 * Callers go through Current, which returns the layer given to Use or, without one, the plain
 * FileLayer kept beside that pointer. Results and errno are handed back untouched for the caller
 * to judge.
 */
#include "engine/storage/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Context.h"

namespace engine {
namespace {

struct Layers {
    FileLayer system;
    // Not owned: the layer must outlive its use, or be taken out with Use(nullptr) first.
    FileLayer* installed = nullptr;
};

}  // namespace

int FileLayer::Open(const std::filesystem::path& path, OpenMode mode) {
    const int flags =
        O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (mode == OpenMode::Append ? O_APPEND : O_TRUNC);
    return ::open(path.c_str(), flags, 0644);
}

ssize_t FileLayer::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int FileLayer::Sync(int fd) {
    return ::fsync(fd);
}

int FileLayer::Truncate(int fd, off_t size) {
    return ::ftruncate(fd, size);
}

int FileLayer::Close(int fd) {
    return ::close(fd);
}

int FileLayer::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int FileLayer::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The kernel checks for the target and renames in one step, so no file can appear under that
    // name in between.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int FileLayer::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::link(from.c_str(), to.c_str());
}

int FileLayer::Remove(const std::filesystem::path& path) {
    return ::remove(path.c_str());
}

int FileLayer::MakeFolder(const std::filesystem::path& path) {
    return ::mkdir(path.c_str(), 0755);
}

int FileLayer::SyncFolder(const std::filesystem::path& folder) {
    // Opened here and not through Open, which asks for write access that a folder refuses.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = ::fsync(fd);
    // Close may overwrite errno, and the caller needs the one from fsync.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

FileLayer& FileLayer::Current() {
    Layers& layers = engine::Current<Layers>();
    return layers.installed ? *layers.installed : layers.system;
}

void FileLayer::Use(FileLayer* layer) {
    engine::Current<Layers>().installed = layer;
}

}  // namespace engine
