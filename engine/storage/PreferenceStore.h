#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Device preferences: int, float and string values under string keys. A key
// holds one type at a time. They live in one JSON file with its checksum,
// replaced atomically on Save (written and synced under a temporary name,
// renamed, the folder synced), so an interrupted save leaves the previous
// complete file; the file it replaces is kept as the backup. Between saves the
// frame loop's commits append each frame's changes to a journal, one synced
// line with its own checksum (one flush to disk instead of a file and a folder),
// and a save folds the journal back into the file.
class PreferenceStore {
  public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kTempFileName = "prefs.json.tmp";
    static constexpr std::string_view kBackupFileName = "prefs.json.bak";
    static constexpr std::string_view kJournalFileName = "prefs.json.journal";
    static constexpr std::string_view kCorruptFileName = "prefs.json.corrupt";
    // Version 1 files (no checksum, no journal) still load.
    static constexpr int kFormatVersion = 2;
    // Past this the next commit saves the whole file and starts the journal over.
    static constexpr size_t kJournalLimitBytes = 64 * 1024;
    // Dirty values wait at most this long (wall time) for FlushIfNeeded.
    static constexpr double kCoalesceSeconds = 1.0;
    // After a failed save FlushIfNeeded waits this long, doubling up to the
    // longest wait, before it tries again (a full disk is not retried every frame).
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 32.0;
    // A preference file is small; anything larger is not ours and is not read.
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;
    // Names for damaged copies (prefs.json.corrupt, .corrupt.1, ...); past them the oldest copy goes.
    static constexpr int kAsideCopies = 1000;

    // Stages passed to the write fault hook during Save.
    static constexpr int kStageTempHalfWritten = 1;
    static constexpr int kStageBeforeRename = 2;
    static constexpr int kStageAfterRename = 3;

    enum class Access {
        ReadWrite,
        // Reads the file as it is: no leftover is removed, nothing is moved
        // aside and Save writes nothing. For looking at what is on disk.
        Peek,
    };

    // In memory only: Save succeeds without writing anything.
    PreferenceStore();
    // Loads folder/prefs.json and the journal's lines of the same save. A
    // missing file gives an empty store. A damaged file (its checksum does not
    // match, it does not parse), one of the wrong kind (a folder, a pipe, a
    // device) or one over kMaxFileBytes is moved aside under a name no earlier
    // kept copy has (prefs.json.corrupt, then prefs.json.corrupt.1, ...; when
    // all are taken the oldest goes, with a warning) and logged, and the backup
    // is loaded instead, or, without a good backup, the damaged file's good
    // entries. A journal line cut short by a power loss is dropped; a damaged
    // line ends the journal there and the journal is moved aside. A file that
    // exists but cannot be read is left alone and the store never writes over
    // it (see Unwritable). Never throws for file problems.
    explicit PreferenceStore(const std::filesystem::path& folder, Access access = Access::ReadWrite);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Does not save: owners decide when unsaved values may be dropped.
    ~PreferenceStore();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every set or delete marks the store dirty. Setting a value of another
    // type replaces the old one; reading a key stored with another type gives
    // the default. A value of another type that came from the file is logged
    // when read, and kept under "<key>.kept" when replaced, so a mistyped
    // saved value is never lost without a trace. Keys must be valid UTF-8 (JSON object keys); a set with any
    // other key is logged and ignored. String values may hold any bytes.
    void SetInt(std::string_view key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Writes the whole file now, also when nothing changed (an explicit save
    // may be meant to recreate a deleted file), unless the file this store
    // loaded or last wrote is still in place, the journal is empty and nothing
    // changed since. On failure logs an error, keeps the store dirty and the
    // old file, and returns false.
    bool Save();
    // Makes what changed since the last commit durable: one journal line, or
    // a Save when the journal is full or cannot be used. Same failures as Save.
    bool Commit();
    // Asks the frame loop to commit before the current frame ends.
    void RequestFlush() { flushRequested_ = true; }
    // Called by the loop at the end of every frame with a monotonic wall
    // clock: commits if a flush was requested, or if dirty and at least
    // kCoalesceSeconds passed since the last commit. Returns whether it committed.
    bool FlushIfNeeded(double wallSeconds);

    // Why this store will not write its file (it exists and cannot be read,
    // so writing would destroy it); empty when it may.
    const std::string& Unwritable() const { return unwritable_; }
    // Saves that failed in a row, and the reason of the last one.
    int ConsecutiveFailures() const { return consecutiveFailures_; }
    const std::string& LastError() const { return lastError_; }

    bool IsDirty() const { return dirty_; }
    bool IsFlushRequested() const { return flushRequested_; }
    bool HasFile() const { return !filePath_.empty(); }
    // Empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return filePath_; }
    size_t Count() const { return values_.size(); }

    // The values held now as version 1 wrote them (the form the pinned state hashes read).
    std::string Serialize() const;
    // Commits of the journal so far, and saves of the whole file (tests and benchmarks count them).
    int JournalCommits() const { return journalCommits_; }
    int FileSaves() const { return fileSaves_; }
    // Tests shrink the journal to see it folded back.
    void SetJournalLimit(size_t bytes) { journalLimit_ = bytes; }

    // Test hook, called with a kStage* value at points inside Save; a test
    // may kill the process there. Pass nullptr to remove.
    static void SetWriteFaultHook(std::function<void(int stage)> hook);

  private:
    using Value = std::variant<int32_t, float, std::string>;

    struct FileId {
        uint64_t device = 0, inode = 0;
        int64_t size = 0, modifiedNs = 0;
        bool operator==(const FileId&) const = default;
    };

    void Load();
    bool LoadBackup(const std::string& why);
    void ReplayJournal();
    bool MoveAside(const std::filesystem::path& path, const std::string& reason);
    bool Finish(const std::string& error);
    void NoteFailure(const std::string& error);
    std::string FileText() const;
    std::string JournalLine() const;
    // Each returns what went wrong, or an empty string.
    std::string WriteFile();
    std::string AppendJournal();
    void KeepBackup();
    static std::string Damage(const std::filesystem::path& path);
    bool OpenJournal();
    void Changed(std::string_view key);
    void Put(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
    // Keys whose value is still the one read from the file.
    std::set<std::string, std::less<>> loaded_;
    mutable std::set<std::string, std::less<>> typeWarned_;
    Access access_ = Access::ReadWrite;
    std::string unwritable_;
    int consecutiveFailures_ = 0;
    std::string lastError_;
    std::optional<double> nextRetryWallSeconds_;
    std::filesystem::path folder_;
    std::filesystem::path filePath_;
    bool dirty_ = false;
    bool flushRequested_ = false;
    // Set by Save so FlushIfNeeded can restart the coalescing window from
    // saves it did not make itself.
    bool savedSinceLastFrame_ = false;
    std::optional<double> lastSaveWallSeconds_;
    // The file this store loaded or last wrote and synced: a save of unchanged values leaves it, and
    // only it may become the backup without being read again.
    std::optional<FileId> good_;
    // The values as they are on disk (Serialize), after the last load or commit: setting a value
    // again to what it holds writes nothing.
    std::string durableText_;
    // Which save of the file the journal's lines belong to; older lines are ignored.
    uint64_t generation_ = 0;
    // Keys set or deleted since the last commit, and whether everything was deleted first.
    std::set<std::string, std::less<>> changed_;
    bool cleared_ = false;
    int journalFd_ = -1;
    size_t journalBytes_ = 0;
    // Only a journal this store started (or emptied) takes new lines.
    bool journalOwned_ = false;
    size_t journalLimit_ = kJournalLimitBytes;
    int journalCommits_ = 0, fileSaves_ = 0;
};

}  // namespace engine
