/*
 * Writes the player's data to a file with a checksum at its end and reads it back, keeping the
 * previous save as a backup. Save encodes the data, proves that the bytes load, and only then
 * replaces the file, with KeepPrevious looking after the old one on the way. Load tries the main
 * file, then the backup, and otherwise returns nothing, which callers take as a new park. Files
 * that cannot be read are moved aside under another name rather than overwritten. When there is no
 * data folder, both directions work on encoded bytes held in memory.
 */
#include "park/sim/DataSerializer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/Checksum.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIo.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/NrbfReader.h"
#include "park/sim/NrbfWriter.h"

namespace {

constexpr std::string_view kPrefix = "DataSerializer: ";

// Wrapped in a type of its own so that engine::Current can keep one per context, rather than one
// global hook for all.
struct FaultHook {
    std::function<void(int)> hook;
};

std::function<void(int)>& WriteFaultHook() {
    return engine::Current<FaultHook>().hook;
}

// With no hook set the function object is empty and the stage passes without effect.
void RunWriteFaultHook(int stage) {
    if (const auto& hook = WriteFaultHook()) hook(stage);
}

// File names come from code, but they still must not reach outside the folder.
bool IsPlainName(const std::string& name) {
    // Dots and slashes are refused along with everything else that is not a letter, digit,
    // underscore or hyphen, so "slot_1" passes while ".." and "a/b" do not.
    if (name.empty() || name.size() > 64) return false;
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Adds to the end of the full name and leaves the extension in place, so the temporary file and
// the backup sit beside the save in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return path.string() + std::string(suffix);
}

}  // namespace

// The layout is the record, then the magic, then four checksum bytes. The checksum is taken before
// the trailer is added, so it covers the record alone, and ReadBytes must cut off the same part.
std::vector<uint8_t> DataSerializer::FileBytes(const PlayerData& data) {
    std::vector<uint8_t> bytes = NrbfWriter::Write(data);
    const uint32_t crc =
        engine::Checksum::Of(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    bytes.insert(bytes.end(), kTrailerMagic.begin(), kTrailerMagic.end());
    // Lowest byte first, whatever the machine's own order: 0x11223344 is stored as 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(crc >> shift));
    return bytes;
}

std::optional<PlayerData> DataSerializer::ReadBytes(std::span<const uint8_t> bytes, std::string* why) {
    // Asking a span for more bytes than it has is undefined, so the size is checked before the
    // trailer is taken.
    if (bytes.size() >= kTrailerBytes) {
        const auto trailer = bytes.last(kTrailerBytes);
        if (std::equal(kTrailerMagic.begin(), kTrailerMagic.end(), trailer.begin())) {
            const auto stream = bytes.first(bytes.size() - kTrailerBytes);
            uint32_t saved = 0;
            // Starts at the last byte, which is the highest: 44 33 22 11 builds up as 0x11,
            // 0x1122, 0x112233, 0x11223344.
            for (int i = 3; i >= 0; --i)
                saved = saved << 8 | trailer[kTrailerMagic.size() + static_cast<size_t>(i)];
            if (saved != engine::Checksum::Of(
                             std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()))) {
                if (why) *why = "its checksum does not match";
                return std::nullopt;
            }
            return NrbfReader::Read(stream, why);
        }
    }
    // Bytes that do not end in a trailer are read as a bare record, with no checksum to compare.
    return NrbfReader::Read(bytes, why);
}

DataSerializer& DataSerializer::Instance() {
    return engine::Current<DataSerializer>();
}

void DataSerializer::SetWriteFaultHook(std::function<void(int stage)> hook) {
    WriteFaultHook() = std::move(hook);
}

// A folder set on this object wins over the platform's. An empty result means there is nowhere on
// disk to save, and FilePath passes that on to Save and Load.
std::filesystem::path DataSerializer::SaveFolder() const {
    const auto& base = dataFolder_.empty() ? engine::DataFolder::PersistentDataPath() : dataFolder_;
    return base.empty() ? std::filesystem::path() : base / kFolderName;
}

std::filesystem::path DataSerializer::FilePath(const std::string& fileName) const {
    const auto folder = SaveFolder();
    return folder.empty() ? std::filesystem::path() : folder / (fileName + std::string(kExtension));
}

bool DataSerializer::Save(const PlayerData& data, const std::string& fileName) {
    if (!IsPlainName(fileName)) {
        engine::Log::Error(std::string(kPrefix) + "refused to save under the name \"" + fileName + "\"");
        return false;
    }
    const std::vector<uint8_t> bytes = FileBytes(data);
    std::string why;
    // Done before the disk is touched, so a record that the reader would reject never takes the
    // place of a save that works.
    if (!ReadBytes(bytes, &why)) {
        engine::Log::Error(std::string(kPrefix) + "did not save " + fileName +
                           ": the record would not load back (" + why + ")");
        return false;
    }
    const auto path = FilePath(fileName);
    if (path.empty()) {
        // Keeps the encoded bytes and not the data itself, so a load from memory goes through the
        // same decoding as one from disk.
        memoryFiles_[fileName] = bytes;
        return true;
    }

    if (!engine::FileIo::MakeFolders(path.parent_path())) {
        engine::Log::Error(std::string(kPrefix) + "could not save " + path.string() + ": cannot create " +
                           path.parent_path().string() + ": " + engine::FileIo::ErrnoMessage(errno));
        return false;
    }
    std::string warning;
    // Of the three callbacks, the first and last only run the fault hook. The middle one does real
    // work: KeepPrevious needs the old file still at its path, so it has to run before the rename
    // puts the new one there.
    const std::string failure = engine::FileIo::ReplaceFile(
        path, WithSuffix(path, kTempSuffix),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        {[] { RunWriteFaultHook(kStageTempHalfWritten); },
         [&path] {
             KeepPrevious(path);
             RunWriteFaultHook(kStageBackupKept);
         },
         [] { RunWriteFaultHook(kStageAfterRename); }},
        &warning);
    if (!failure.empty()) {
        engine::Log::Error(std::string(kPrefix) + "could not save " + path.string() + ": " + failure);
        return false;
    }
    // A warning comes with a save that did succeed, so it is logged and the result stays true.
    if (!warning.empty()) engine::Log::Warning(std::string(kPrefix) + warning);
    return true;
}

// The backup is the previous save, and only a readable one: a damaged
// file must not push out a good backup, nor vanish under the new save.
void DataSerializer::KeepPrevious(const std::filesystem::path& path) {
    std::error_code error;
    // Nothing to keep on a first save, or after Load has moved a damaged file aside. The backup is
    // then left as it is.
    if (!std::filesystem::exists(path, error)) return;
    const ReadResult read = ReadFile(path);
    if (read.data) {
        const auto backupPath = WithSuffix(path, kBackupSuffix);
        // A damaged backup is kept aside, not replaced without a word.
        if (std::filesystem::exists(backupPath, error))
            if (const ReadResult backup = ReadFile(backupPath); !backup.data) {
                const auto aside = MoveAside(backupPath);
                engine::Log::Warning(std::string(kPrefix) + "the backup " + backupPath.string() +
                                     " cannot be read (" + backup.why + ") and " +
                                     (aside.empty() ? "will be replaced" : "was moved to " + aside.string()));
            }
        // A backup that cannot be kept is only a warning, since refusing the save would lose the
        // newer progress too.
        if (const std::string failure = engine::FileIo::KeepCopy(path, backupPath); !failure.empty())
            engine::Log::Warning(std::string(kPrefix) + "could not keep the backup " + backupPath.string() +
                                 ": " + failure);
        return;
    }
    // The old file is damaged, so the backup is not touched. With A as the backup and a damaged B
    // in place, saving C moves B aside, leaves A as the backup and makes C the main file.
    const auto aside = MoveAside(path);
    engine::Log::Warning(std::string(kPrefix) + path.string() + " cannot be read (" + read.why + ") and " +
                         (aside.empty() ? "will be replaced" : "was moved to " + aside.string()) +
                         " before saving");
}

// An empty result can mean a refused name, no save yet, or a save that cannot be read. Only the
// log tells these apart.
std::optional<PlayerData> DataSerializer::Load(const std::string& fileName) {
    if (!IsPlainName(fileName)) {
        engine::Log::Error(std::string(kPrefix) + "refused to load the name \"" + fileName + "\"");
        return std::nullopt;
    }
    const auto path = FilePath(fileName);
    if (path.empty()) {
        const auto it = memoryFiles_.find(fileName);
        return it == memoryFiles_.end() ? std::nullopt : ReadBytes(it->second);
    }
    // Path and file operations can throw, and an exception here must not keep the game from
    // starting.
    try {
        return LoadFromDisk(path);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(kPrefix) + "could not load " + path.string() + ": " + e.what() +
                             "; starting a new park");
        return std::nullopt;
    }
}

std::optional<PlayerData> DataSerializer::LoadFromDisk(const std::filesystem::path& path) {
    std::error_code error;
    // Left by a save that was interrupted; the files they were meant to replace are complete.
    for (const auto& left : {WithSuffix(path, kTempSuffix),
                             WithSuffix(path, std::string(kBackupSuffix) + std::string(kTempSuffix))})
        if (std::filesystem::is_regular_file(left, error)) engine::FileLayer::Current().Remove(left);
    const auto backupPath = WithSuffix(path, kBackupSuffix);

    // Both are looked up before anything is moved, so the choices below rest on what was there at
    // the start.
    const bool hasMain = std::filesystem::exists(path, error);
    const bool hasBackup = std::filesystem::exists(backupPath, error);
    // Neither file exists, as on a first run, so there is nothing to warn about.
    if (!hasMain && !hasBackup) return std::nullopt;

    std::string report;
    if (hasMain) {
        ReadResult main = ReadFile(path);
        if (main.data) return main.data;
        // With the damaged file out of the way, the next save finds nothing at this path and
        // leaves the backup alone, so the good copy survives until a new main file has been
        // written.
        const auto aside = MoveAside(path);
        report = path.string() + " cannot be read (" + main.why + ") and " +
                 (aside.empty() ? "could not be moved aside" : "was moved to " + aside.string());
    } else {
        // Saves never remove the file, so only something outside the game did.
        report = path.string() + " is missing";
    }

    if (!hasBackup) {
        engine::Log::Warning(std::string(kPrefix) + report + "; there is no backup, starting a new park");
        return std::nullopt;
    }
    // A readable backup is loaded from where it is and not copied back. The main file appears
    // again with the next save.
    ReadResult backup = ReadFile(backupPath);
    if (backup.data) {
        engine::Log::Warning(std::string(kPrefix) + report + "; loaded the backup " + backupPath.string());
        return backup.data;
    }
    const auto backupAside = MoveAside(backupPath);
    engine::Log::Warning(
        std::string(kPrefix) + report + "; the backup " + backupPath.string() + " cannot be read either (" +
        backup.why + ") and " +
        (backupAside.empty() ? "could not be moved aside" : "was moved to " + backupAside.string()) +
        "; starting a new park");
    return std::nullopt;
}

// On failure data stays empty and why holds the reason. bytesOut is filled once the file has been
// read, even if decoding fails, but not when an earlier check returns.
DataSerializer::ReadResult DataSerializer::ReadFile(const std::filesystem::path& path,
                                                    std::vector<uint8_t>* bytesOut) {
    ReadResult result;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        result.why = error.message();
        return result;
    }
    // Checked before reading, so an oversized file is never brought into memory. A file of exactly
    // the limit is still accepted.
    if (size > kMaxFileBytes) {
        result.why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.why = "cannot open it";
        return result;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        result.why = "read error";
        return result;
    }
    result.data = ReadBytes(bytes, &result.why);
    if (bytesOut) *bytesOut = std::move(bytes);
    return result;
}

// Never over an earlier moved-aside copy: each gets a fresh name.
std::filesystem::path DataSerializer::MoveAside(const std::filesystem::path& path) {
    const engine::FileIo::Aside aside = engine::FileIo::MoveAside(
        path,
        [&path](int copy) {
            return WithSuffix(path, std::string(kUnreadableSuffix) +
                                        (copy == 0 ? std::string() : "-" + std::to_string(copy + 1)));
        },
        kAsideCopies);
    if (!aside.removed.empty())
        engine::Log::Warning(std::string(kPrefix) +
                             "every name for an unreadable copy was taken; removed the oldest, " +
                             aside.removed.string());
    // Empty when the file could not be moved, which callers test to word their warnings.
    return aside.path;
}

// Clears the preferences first, then the saves in memory and on disk. Every regular file in the
// folder goes, backups and moved-aside copies included, because a backup left behind would be
// loaded by the next Load.
void DataSerializer::Reset() {
    engine::PlayerPrefs::DeleteAll();
    // Durable now, so a crash right after cannot bring back a level with the park gone.
    engine::PlayerPrefs::RequestFlush();
    memoryFiles_.clear();
    const auto folder = SaveFolder();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Separate from the iterator's own error, so trouble with one entry is not mistaken for a
        // failed listing.
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        // A file that cannot be deleted is logged and the loop goes on, so the others are still
        // removed.
        if (engine::FileLayer::Current().Remove(entry.path()) != 0)
            engine::Log::Error(std::string(kPrefix) + "could not delete " + entry.path().string() + ": " +
                               engine::FileIo::ErrnoMessage(errno));
    }
    // Gone for good now, with the preferences: a power cut must not bring the park back alone.
    engine::FileIo::SyncFolder(folder);
}
