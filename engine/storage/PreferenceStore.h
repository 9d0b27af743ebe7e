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

// Device preferences: int, float and string values under string keys, kept
// in one JSON file that is replaced atomically on save, so an interrupted
// save leaves the previous complete file. A key holds one type at a time.
class PreferenceStore {
  public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kTempFileName = "prefs.json.tmp";
    static constexpr std::string_view kCorruptFileName = "prefs.json.corrupt";
    static constexpr int kFormatVersion = 1;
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
    // Loads folder/prefs.json. A missing file gives an empty store. A damaged
    // file, one of the wrong kind (a folder, a pipe, a device) or one over
    // kMaxFileBytes is moved aside under a name no earlier kept copy has
    // (prefs.json.corrupt, then prefs.json.corrupt.1, ...) and logged; from a
    // file with some bad entries the good ones are kept. A file that exists but
    // cannot be read is left alone and the store never writes over it (see
    // Unwritable). Never throws for file problems.
    explicit PreferenceStore(const std::filesystem::path& folder, Access access = Access::ReadWrite);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Does not save: owners decide when unsaved values may be dropped.
    ~PreferenceStore() = default;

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

    // Writes the file now, also when nothing changed (an explicit save may
    // be meant to recreate a deleted file), unless the file this store last
    // wrote and synced is still in place and holds exactly these values. On
    // failure logs an error, keeps the store dirty and the old file, and
    // returns false.
    bool Save();
    // Asks the frame loop to save before the current frame ends.
    void RequestFlush() { flushRequested_ = true; }
    // Called by the loop at the end of every frame with a monotonic wall
    // clock: saves if a flush was requested, or if dirty and at least
    // kCoalesceSeconds passed since the last save. Returns whether it saved.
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

    // The file's text for the values held now.
    std::string Serialize() const;

    // Test hook, called with a kStage* value at points inside Save; a test
    // may kill the process there. Pass nullptr to remove.
    static void SetWriteFaultHook(std::function<void(int stage)> hook);

  private:
    using Value = std::variant<int32_t, float, std::string>;

    void Load();
    bool MoveAside(const std::string& reason);
    void NoteFailure(const std::string& error);
    // Returns what went wrong, or an empty string.
    std::string WriteFile(std::string text);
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
    // What the last fully synced write put on disk, and which file it made: a race asks for
    // several saves of unchanged values, and each rewrite costs two flushes to disk.
    struct Written {
        std::string text;
        uint64_t device = 0, inode = 0;
        int64_t size = 0, modifiedNs = 0;
    };
    std::optional<Written> durable_;
    bool StillOnDisk(const std::string& text) const;
};

}  // namespace engine
