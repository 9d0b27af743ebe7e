#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace engine {

// Every call through which the game changes what is on disk: creating and
// writing files, flushing them, renames, links, removals and new folders. The
// operating system serves them unless a test puts a layer of its own in place,
// to see each write and each flush and to ask what a power cut would leave.
// The calls return what the system calls return (-1 with errno on failure).
class FileLayer {
  public:
    enum class OpenMode {
        Replace,  // created, or emptied if it exists
        Append,   // created if missing; every write goes to the end
    };

    virtual ~FileLayer() = default;

    // Opens for writing (never following into a terminal); a file descriptor, or -1.
    virtual int Open(const std::filesystem::path& path, OpenMode mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    // The file's data and size reach the disk.
    virtual int Sync(int fd);
    virtual int Truncate(int fd, off_t size);
    virtual int Close(int fd);
    // Replaces `to` if it exists.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Fails with EEXIST if `to` exists.
    virtual int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to);
    // A file, or an empty folder.
    virtual int Remove(const std::filesystem::path& path);
    virtual int MakeFolder(const std::filesystem::path& path);
    // The folder's entries (renames, new and removed files) reach the disk.
    virtual int SyncFolder(const std::filesystem::path& folder);

    // The layer in use: the operating system's unless a test set another.
    static FileLayer& Current();
    // nullptr puts the operating system's back.
    static void Use(FileLayer* layer);
};

}  // namespace engine
