#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "park/sim/PlayerData.h"

// The park's save file service: "<data folder>/SaveGame/<fileName>.bin".
// Saves never tear: the new file is written and synced under a temporary
// name, the previous readable file is kept as "<fileName>.bin.bak", and only
// then is the new one renamed into place. A file that cannot be read is never
// silently replaced: it is moved aside with a warning and the backup is tried.
// A file is the record's MS-NRBF stream, which .NET reads as it stands (its
// reader stops at the closing record), followed by a checksum trailer, so bytes
// that changed on the disk are caught; a stream without one (.NET wrote it)
// still loads. Without a data folder (tests of game code) files live in memory.
class DataSerializer {
  public:
    static constexpr std::string_view kFolderName = "SaveGame";
    static constexpr std::string_view kExtension = ".bin";
    static constexpr std::string_view kBackupSuffix = ".bak";
    static constexpr std::string_view kTempSuffix = ".tmp";
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";
    // Far above any park; a larger file is not read at all.
    static constexpr uintmax_t kMaxFileBytes = 4 << 20;
    // Names for unreadable copies (.unreadable, -2, -3, ...); past them the oldest copy goes.
    static constexpr int kAsideCopies = 1000;

    // Stages passed to the write fault hook during Save.
    static constexpr int kStageTempHalfWritten = 1;
    static constexpr int kStageBackupKept = 2;
    static constexpr int kStageAfterRename = 3;

    // After the closing record: the magic, then the CRC-32 of the stream before it, little-endian.
    static constexpr std::string_view kTrailerMagic = "SWPARKCK";
    static constexpr size_t kTrailerBytes = kTrailerMagic.size() + 4;

    static DataSerializer& Instance();

    // A save file's bytes: the stream and its trailer.
    static std::vector<uint8_t> FileBytes(const PlayerData& data);
    // The record in a save file's bytes, with or without a trailer; nothing (and why) when they do not
    // hold one or the trailer does not match.
    static std::optional<PlayerData> ReadBytes(std::span<const uint8_t> bytes, std::string* why = nullptr);

    // Writes the record; false (with an error line) when the file could not be
    // written, or when the record would not load back, so a bad record never
    // replaces a good file.
    bool Save(const PlayerData& data, const std::string& fileName);
    // Nothing when there is no readable save (the file and its backup).
    std::optional<PlayerData> Load(const std::string& fileName);
    // Deletes every preference, then every file of the save folder.
    void Reset();

    // The data folder the save folder lives in; empty means the persistent
    // data folder chosen at start-up. Tests point it at a fresh folder.
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    // Empty while there is no data folder.
    std::filesystem::path SaveFolder() const;
    std::filesystem::path FilePath(const std::string& fileName) const;

    // Test hook, called with a kStage* value at points inside Save; a test
    // may kill the process there. Pass nullptr to remove.
    static void SetWriteFaultHook(std::function<void(int stage)> hook);

  private:
    struct ReadResult {
        std::optional<PlayerData> data;
        std::string why;
    };

    static ReadResult ReadFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes = nullptr);
    static void KeepPrevious(const std::filesystem::path& path);
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
    std::optional<PlayerData> LoadFromDisk(const std::filesystem::path& path);

    std::filesystem::path dataFolder_;
    std::map<std::string, std::vector<uint8_t>> memoryFiles_;
};
