#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/FileLayer.h"

namespace power_cut {

// What a disk holds after a power cut: every file by its path under the root
// ("SaveGame/data.bin"), and every folder (as nullopt).
using Image = std::map<std::string, std::optional<std::string>>;

// A file layer that does every call on the real disk and also keeps a model of
// what has reached the platter: a file's bytes as of its last sync, and a
// folder's entries (new files, renames, removals) as of the folder's last sync.
// Each successful call under the root is one step; After(k) is what a power cut
// right after step k leaves. Calls outside the root (a device, another folder)
// pass through unrecorded. Installs itself for its lifetime.
class PowerCutDisk : public engine::FileLayer {
  public:
    enum class Cut {
        SyncedOnly,  // unsynced data is lost as well as unsynced folder entries
        AllWritten,  // every write reached the disk; only unsynced folder entries are lost
    };

    // What is under the root now counts as on the disk.
    explicit PowerCutDisk(std::filesystem::path root);
    ~PowerCutDisk() override;
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    size_t Steps() const { return steps_.size(); }
    // A readable account of step k, for failure messages.
    std::string Describe(size_t step) const;
    Image After(size_t step, Cut cut = Cut::SyncedOnly) const;
    Image Now(Cut cut = Cut::SyncedOnly) const;
    // How often the game flushed a file or a folder, and renamed, since the start.
    int FileSyncs() const { return fileSyncs_; }
    int FolderSyncs() const { return folderSyncs_; }
    int Renames() const { return renames_; }

    // As on a file system without hard links: Link fails with EPERM, so a backup is a written copy.
    void RefuseLinks(bool refuse) { refuseLinks_ = refuse; }

    // Writes an image into an empty folder, as the next start would find the disk.
    static void Restore(const Image& image, const std::filesystem::path& folder);

    int Open(const std::filesystem::path& path, OpenMode mode) override;
    ssize_t Write(int fd, const void* data, size_t size) override;
    int Sync(int fd) override;
    int Truncate(int fd, off_t size) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Remove(const std::filesystem::path& path) override;
    int MakeFolder(const std::filesystem::path& path) override;
    int SyncFolder(const std::filesystem::path& folder) override;

  private:
    enum class Kind { Open, Write, Sync, Truncate, Close, Rename, Link, Remove, MakeFolder, SyncFolder };
    struct Step {
        Kind kind;
        std::string path, other;  // relative to the root; a descriptor's step names its file too
        int fd = -1;
        bool append = false;
        std::string data;  // written bytes
        size_t size = 0;   // truncated length
    };
    class Model;

    std::optional<std::string> Relative(const std::filesystem::path& path) const;
    bool Tracked(int fd) const { return trackedFds_.count(fd) > 0; }
    void Add(Step step);
    int Moved(int result, Kind kind, const std::filesystem::path& from, const std::filesystem::path& to);

    std::filesystem::path root_;
    Image initial_;
    std::vector<Step> steps_;
    std::unique_ptr<Model> live_;  // after every step so far
    struct OpenFile {
        bool append;
        std::string path;
    };
    std::map<int, OpenFile> trackedFds_;
    int fileSyncs_ = 0, folderSyncs_ = 0, renames_ = 0;
    bool refuseLinks_ = false;
};

}  // namespace power_cut
