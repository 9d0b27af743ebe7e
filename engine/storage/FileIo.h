#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The small pieces every durable save is made of, all through FileLayer: whole
// writes, a folder flush that makes a rename stick, a file replaced whole, a
// damaged file moved aside, and the wording of an errno.
class FileIo {
  public:
    // Writes all of it, retrying short and interrupted writes; false on error (errno says why).
    static bool WriteAll(int fd, const void* data, size_t size);
    // Makes a rename, a new file or a removal inside the folder durable.
    static bool SyncFolder(const std::filesystem::path& folder);
    // Creates the folder and its missing parents, each flushed into the folder that holds it, so a
    // power cut cannot take away a folder whose files were flushed. False with errno set.
    static bool MakeFolders(const std::filesystem::path& folder);

    // Points inside ReplaceFile where a caller (a backup, a test's kill) gets a turn.
    struct ReplaceSteps {
        std::function<void()> halfWritten;   // half of the temporary file is written
        std::function<void()> beforeRename;  // the temporary file is complete and flushed
        std::function<void()> afterRename;   // renamed, the folder not flushed yet
    };
    // Writes the bytes to tempPath, flushes them, renames them over path and flushes the folder: a
    // reader, a kill or a power cut finds the old file or the new one, whole. Returns what went wrong,
    // or nothing; a folder that cannot be flushed goes into *warning and is no failure (the new file
    // is in place, only its survival of a power cut is in doubt).
    static std::string ReplaceFile(const std::filesystem::path& path, const std::filesystem::path& tempPath,
                                   std::string_view bytes, const ReplaceSteps& steps = {},
                                   std::string* warning = nullptr);

    // Makes backupPath a copy of path that stays when path is replaced: a second name for the same
    // file where the folder allows it (nothing to write or flush), else a flushed copy. The folder is
    // not flushed: the rename that follows does it for both. Returns what went wrong, or nothing.
    static std::string KeepCopy(const std::filesystem::path& path, const std::filesystem::path& backupPath);

    struct Aside {
        std::filesystem::path path;     // where the file went; empty if it stayed
        std::filesystem::path removed;  // an older copy removed to make room, if any
        std::string error;              // why it stayed
    };
    // Moves path to the first of name(0) ... name(count - 1) that is free, never over an earlier
    // copy; when every name is taken, the oldest copy (by modification time) is removed to make room.
    static Aside MoveAside(const std::filesystem::path& path,
                           const std::function<std::filesystem::path(int)>& name, int count);

    static std::string ErrnoMessage(int error);
    // The strict form JSON writers and .NET readers accept: no overlong forms, surrogates or values past
    // U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace engine
