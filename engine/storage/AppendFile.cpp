/*
 * Writes a file through one descriptor and keeps the first failure in error_. Once that is set,
 * Append does nothing and Sync returns false, until Open starts a new file and clears it.
 */
#include "engine/storage/AppendFile.h"

#include <cerrno>

#include "engine/storage/FileIo.h"
#include "engine/storage/FileLayer.h"

namespace engine {

bool AppendFile::Open(const std::filesystem::path& path) {
    if (fd_ >= 0) FileLayer::Current().Close(fd_);
    path_ = path;
    folderSynced_ = false;
    error_.clear();
    fd_ = FileLayer::Current().Open(path, FileLayer::OpenMode::Replace);
    if (fd_ < 0) Fail("cannot create", errno);
    return fd_ >= 0;
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) FileLayer::Current().Close(fd_);
}

void AppendFile::Fail(const std::string& step, int error) {
    // Later failures do not replace the first.
    if (error_.empty()) error_ = step + " " + path_.string() + ": " + FileIo::ErrnoMessage(error);
}

void AppendFile::Append(std::string_view lines) {
    if (fd_ < 0 || !error_.empty()) return;
    if (!FileIo::WriteAll(fd_, lines.data(), lines.size())) Fail("cannot write", errno);
}

bool AppendFile::Sync() {
    if (fd_ < 0 || !error_.empty()) return false;
    // EINVAL: a device such as /dev/null, which keeps nothing to flush.
    if (FileLayer::Current().Sync(fd_) != 0 && errno != EINVAL) {
        Fail("cannot write", errno);
        return false;
    }
    // A new file's name lives in its folder, which needs its own sync. The flag is set only on
    // success, once per Open.
    if (!folderSynced_) {
        if (!FileIo::SyncFolder(path_.parent_path().empty() ? "." : path_.parent_path())) {
            Fail("cannot write", errno);
            return false;
        }
        folderSynced_ = true;
    }
    return true;
}

}  // namespace engine
