/*
 * Changes files through the FileLayer in use, and holds the errno wording and a UTF-8 check.
 * WriteAll and SyncFolder are the building blocks: ReplaceFile fills a temporary file and renames
 * it over the target, KeepCopy writes a second file where a link is refused, and MakeFolders
 * flushes the parent of each folder it makes. Results come back as false with errno set or as a
 * message, so ReplaceFile and KeepCopy save errno before a close or removal can overwrite it.
 */
#include "engine/storage/FileIo.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/storage/FileLayer.h"

namespace engine {

bool FileIo::WriteAll(int fd, const void* data, size_t size) {
    FileLayer& disk = FileLayer::Current();
    const auto* bytes = static_cast<const char*>(data);
    // A write may take only part of the buffer: if 4 of 10 bytes go out, the next turn starts 4
    // bytes on with 6 left. Size 0 succeeds without a call.
    while (size > 0) {
        const ssize_t written = disk.Write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool FileIo::SyncFolder(const std::filesystem::path& folder) {
    return FileLayer::Current().SyncFolder(folder) == 0;
}

bool FileIo::MakeFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    // Walks up to the nearest existing folder. For /a/b/c with only /a present, missing becomes
    // /a/b/c, /a/b.
    for (auto path = folder; !path.empty(); path = path.parent_path()) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) break;
            // The stat succeeded and set no error, so the reason is set by hand for the caller.
            errno = ENOTDIR;
            return false;
        }
        missing.push_back(path);
        // The root is its own parent, so without this stop the walk would never end.
        if (path == path.parent_path()) break;
    }
    FileLayer& disk = FileLayer::Current();
    // Goes backwards because parents were added last and must exist first. EEXIST is accepted,
    // since someone else may have made the folder after the stat.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (disk.MakeFolder(*it) != 0 && errno != EEXIST) return false;
        if (!SyncFolder(it->parent_path())) return false;
    }
    return true;
}

std::string FileIo::ReplaceFile(const std::filesystem::path& path, const std::filesystem::path& tempPath,
                                std::string_view bytes, const ReplaceSteps& steps, std::string* warning) {
    FileLayer& disk = FileLayer::Current();
    const auto fail = [&](const std::string& step, int error) {
        std::error_code ignored;
        // FileLayer::Remove also deletes an empty folder, so a folder that happens to have the
        // temporary name is left alone.
        if (!std::filesystem::is_directory(tempPath, ignored)) disk.Remove(tempPath);
        return step + ": " + ErrnoMessage(error);
    };
    const int fd = disk.Open(tempPath, FileLayer::OpenMode::Replace);
    if (fd < 0) return fail("cannot create " + tempPath.string(), errno);
    const size_t half = bytes.size() / 2;
    // Written in two parts only to give halfWritten its turn: 5 bytes go out as 2 and then 3. A
    // failed first part skips the callback, the second part and the flush.
    bool written = WriteAll(fd, bytes.data(), half);
    if (written && steps.halfWritten) steps.halfWritten();
    // The flush must come before the rename, or a power cut could leave the final name on a file
    // whose contents never reached the disk.
    written = written && WriteAll(fd, bytes.data() + half, bytes.size() - half) && disk.Sync(fd) == 0;
    // Close may change errno, so the write's error is taken first. It means something only when
    // written is false.
    const int writeError = errno;
    const bool closed = disk.Close(fd) == 0;
    if (!written) return fail("cannot write " + tempPath.string(), writeError);
    if (!closed) return fail("cannot close " + tempPath.string(), errno);

    if (steps.beforeRename) steps.beforeRename();
    if (disk.Rename(tempPath, path) != 0) return fail("cannot replace " + path.string(), errno);
    if (steps.afterRename) steps.afterRename();
    if (!SyncFolder(path.parent_path()) && warning)
        *warning = "cannot sync folder " + path.parent_path().string() + ": " + ErrnoMessage(errno);
    return "";
}

std::string FileIo::KeepCopy(const std::filesystem::path& path, const std::filesystem::path& backupPath) {
    FileLayer& disk = FileLayer::Current();
    // The old backup has to go first: a link fails if its name exists. It may also still be a link
    // to path itself, and opening it with Replace would then empty both.
    if (disk.Remove(backupPath) != 0 && errno != ENOENT)
        return "cannot remove " + backupPath.string() + ": " + ErrnoMessage(errno);
    if (disk.Link(path, backupPath) == 0) return "";
    // These errors mean that a link can't be made here, for example across file systems, so the
    // bytes are copied instead. Any other error is reported.
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK && errno != ENOSYS)
        return "cannot link " + backupPath.string() + ": " + ErrnoMessage(errno);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !in.is_open()) return "cannot read " + path.string();
    const int fd = disk.Open(backupPath, FileLayer::OpenMode::Replace);
    if (fd < 0) return "cannot create " + backupPath.string() + ": " + ErrnoMessage(errno);
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && disk.Sync(fd) == 0;
    const int error = errno;
    disk.Close(fd);
    if (written) return "";
    disk.Remove(backupPath);
    return "cannot write " + backupPath.string() + ": " + ErrnoMessage(error);
}

namespace {

std::optional<int64_t> ModifiedNs(const std::filesystem::path& path) {
    struct stat info {};
    // lstat reads the entry itself, so a symbolic link counts by its own time and not its
    // target's.
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

}  // namespace

FileIo::Aside FileIo::MoveAside(const std::filesystem::path& path,
                                const std::function<std::filesystem::path(int)>& name, int count) {
    FileLayer& disk = FileLayer::Current();
    Aside result;
    // The second pass runs only after a removal has freed a name. The name function is asked for
    // the same index several times and must give the same path each time.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const auto target = name(i);
            if (disk.RenameNoReplace(path, target) == 0) {
                result.path = target;
                SyncFolder(path.parent_path());
                return result;
            }
            // EEXIST only means that this name is taken. Another error would not be cured by
            // trying further names, so it ends the search.
            if (errno != EEXIST) {
                result.error = ErrnoMessage(errno);
                return result;
            }
        }
        if (pass == 1) break;
        // Every name is taken: the copy kept longest goes, so this one is not lost instead.
        std::optional<std::pair<int64_t, std::filesystem::path>> oldest;
        for (int i = 0; i < count; ++i)
            if (const auto modified = ModifiedNs(name(i)); modified && (!oldest || *modified < oldest->first))
                oldest.emplace(*modified, name(i));
        // With a count of 0, or when no copy's time can be read, there is nothing to remove and
        // the move is given up.
        if (!oldest || disk.Remove(oldest->second) != 0) break;
        result.removed = oldest->second;
    }
    result.error = "no free name to move it to";
    return result;
}

std::string FileIo::ErrnoMessage(int error) {
    return std::error_code(error, std::generic_category()).message();
}
bool FileIo::IsValidUtf8(std::string_view text) {
    // Smallest code point for each number of extra bytes; a lower value is an overlong form. C0 80
    // decodes to 0 with one extra byte, below 0x80, and is refused.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop reads ahead: a lead byte with 2 extra bytes needs 3 left, so 2
        // left fails.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds 6 bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < kSmallest[extra] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace engine
