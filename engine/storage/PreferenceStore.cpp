#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/Checksum.h"
#include "engine/storage/FileIo.h"
#include "engine/storage/FileLayer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Inside ParseDocument's entry loop this costs one entry; thrown outside the loop it reaches Load,
// which treats the whole file as damaged, as it does for a JSON parse error.
class DamagedFile : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct FaultHook {
    std::function<void(int)> hook;
};

std::function<void(int)>& WriteFaultHook() {
    return engine::Current<FaultHook>().hook;
}

void RunWriteFaultHook(int stage) {
    if (const auto& hook = WriteFaultHook()) hook(stage);
}

std::string HexEncode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast a byte from 0x80 up could be negative where char is signed, and the
        // shift would give a negative index. 0xC3 becomes "c3".
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

// Accepts just what HexEncode writes: an even number of lowercase digits. "c3" becomes 12 * 16 + 3
// = 195.
std::string HexDecode(std::string_view hex) {
    const auto nibble = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw DamagedFile("bad hex string");
    };
    if (hex.size() % 2 != 0) throw DamagedFile("bad hex string");
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>((nibble(hex[i]) << 4) | nibble(hex[i + 1]));
    return bytes;
}

// The names must stay in the order of the variant's alternatives, because callers pass its index.
const char* TypeName(size_t index) {
    static constexpr const char* kNames[] = {"an int", "a float", "a string"};
    return kNames[index];
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& folder, Access access)
    : folder_(folder), filePath_(folder / kFileName) {
    access_ = access;
    Load();
    // What a repair still has to write (the backup's values, a journal to fold in) is not on disk yet.
    if (!dirty_) durableText_ = Serialize();
}

void PreferenceStore::SetWriteFaultHook(std::function<void(int stage)> hook) {
    WriteFaultHook() = std::move(hook);
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    // A value of another type gives nullptr just like a missing key, so the getters return their
    // default. The warning comes once per key, and only while the key is in loaded_; the insert
    // stands last so that only keys really warned about are recorded.
    const T* value = std::get_if<T>(&it->second);
    if (!value && loaded_.count(key) && typeWarned_.insert(std::string(key)).second)
        Log::Warning("PreferenceStore: \"" + std::string(key) + "\" was saved as " +
                     TypeName(it->second.index()) + ", not " + TypeName(Value(T{}).index()) +
                     "; read the default and kept the saved value");
    return value;
}

void PreferenceStore::Put(std::string_view key, Value value) {
    if (!FileIo::IsValidUtf8(key)) {
        Log::Error("PreferenceStore: ignored a value under a key that is not valid UTF-8");
        return;
    }
    if (const auto loaded = loaded_.find(key); loaded != loaded_.end()) {
        const auto old = values_.find(key);
        if (old != values_.end() && old->second.index() != value.index()) {
            const std::string kept = std::string(key) + ".kept";
            Log::Warning("PreferenceStore: \"" + std::string(key) + "\" was saved as " +
                         TypeName(old->second.index()) + "; kept that value as \"" + kept + "\"");
            values_.insert_or_assign(kept, std::move(old->second));
            Changed(kept);
        }
        loaded_.erase(loaded);
    }
    // An existing key is overwritten in place: frequent writes (experience per visitor) allocate nothing.
    if (const auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    Changed(key);
}

void PreferenceStore::Changed(std::string_view key) {
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    Changed(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    cleared_ = true;
    dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto* value = Find<int32_t>(key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

// Non-finite floats have no JSON number, and strings that are not UTF-8 no
// JSON string, so those go in as bits and hex bytes.
namespace {

Json Entry(const std::variant<int32_t, float, std::string>& value) {
    Json entry = Json::object();
    if (const auto* i = std::get_if<int32_t>(&value)) {
        entry["i"] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
        if (std::isfinite(*f))
            entry["f"] = static_cast<double>(*f);
        else
            entry["fbits"] = std::bit_cast<uint32_t>(*f);
    } else {
        const auto& s = std::get<std::string>(value);
        if (FileIo::IsValidUtf8(s))
            entry["s"] = s;
        else
            entry["sx"] = HexEncode(s);
    }
    return entry;
}

// Throws DamagedFile for an entry that is not one of the forms Entry writes.
std::variant<int32_t, float, std::string> ParseEntry(const std::string& key, const Json& entry) {
    const auto bad = [&key] { return DamagedFile("bad entry for key \"" + key + "\""); };
    if (!entry.is_object() || entry.size() != 1) throw bad();
    const auto& tag = entry.begin().key();
    const Json& value = entry.begin().value();
    if (tag == "i" && value.is_number_integer()) {
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= INT32_MAX
                              : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
        if (!fits) throw bad();
        return value.get<int32_t>();
    }
    if (tag == "f" && value.is_number()) {
        const auto number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) throw bad();
        return static_cast<float>(number);
    }
    if (tag == "fbits" && value.is_number_unsigned() && value.get<uint64_t>() <= UINT32_MAX)
        return std::bit_cast<float>(value.get<uint32_t>());
    if (tag == "s" && value.is_string()) return value.get<std::string>();
    if (tag == "sx" && value.is_string()) return HexDecode(value.get<std::string>());
    throw bad();
}

// The checksum covers the document without its own member, in nlohmann's compact form (keys sorted),
// so it does not depend on how the file was laid out.
std::string DocumentChecksum(Json document) {
    document.erase("checksum");
    return Checksum::Hex(Checksum::Of(document.dump()));
}

}  // namespace

std::string PreferenceStore::Serialize() const {
    Json values = Json::object();
    for (const auto& [key, value] : values_)
        values[key] = Entry(value);
    // Ordered so the version comes first for a human reader.
    const nlohmann::ordered_json document = {{"version", 1}, {"values", std::move(values)}};
    return document.dump(2) + "\n";
}

std::string PreferenceStore::FileText() const {
    Json values = Json::object();
    for (const auto& [key, value] : values_)
        values[key] = Entry(value);
    Json document = {{"version", kFormatVersion}, {"generation", generation_}, {"values", values}};
    const std::string checksum = DocumentChecksum(document);
    const nlohmann::ordered_json ordered = {{"version", kFormatVersion},
                                            {"generation", generation_},
                                            {"values", std::move(values)},
                                            {"checksum", checksum}};
    return ordered.dump(2) + "\n";
}

// "<checksum> <json>": the changed keys' entries, null for a deleted key, after a "clear" when
// everything was deleted first.
std::string PreferenceStore::JournalLine() const {
    Json change = {{"generation", generation_}};
    if (cleared_) change["clear"] = true;
    Json values = Json::object();
    for (const auto& key : changed_) {
        const auto it = values_.find(key);
        values[key] = it == values_.end() ? Json(nullptr) : Entry(it->second);
    }
    change["values"] = std::move(values);
    const std::string text = change.dump();
    return Checksum::Hex(Checksum::Of(text)) + " " + text + "\n";
}

namespace {

struct ParsedDocument {
    std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>> values;
    std::vector<std::string> badKeys;
    uint64_t generation = 0;
};

// Throws when the document as a whole is damaged (a checksum that does not
// match included); a bad entry costs only that entry and is listed in badKeys.
ParsedDocument ParseDocument(const std::string& text, bool keepGoodEntriesOfDamaged, std::string* damage) {
    ParsedDocument parsed;
    const Json document = Json::parse(text);
    if (!document.is_object()) throw DamagedFile("not a JSON object");
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || (*version != 1 && *version != 2))
        throw DamagedFile("missing or unknown version");
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) throw DamagedFile("missing values");
    // A checksum is checked wherever it is: a bit flip in the version must not turn it off.
    if (*version == 2 || document.contains("checksum")) {
        const auto checksum = document.find("checksum");
        const auto generation = document.find("generation");
        if (checksum == document.end() || !checksum->is_string() || *checksum != DocumentChecksum(document)) {
            if (!keepGoodEntriesOfDamaged) throw DamagedFile("its checksum does not match");
            *damage = "its checksum does not match";
        }
        if (generation == document.end() || !generation->is_number_unsigned()) {
            if (!keepGoodEntriesOfDamaged) throw DamagedFile("missing generation");
        } else {
            parsed.generation = generation->get<uint64_t>();
        }
    }
    for (const auto& [key, entry] : entries->items())
        try {
            parsed.values.insert_or_assign(key, ParseEntry(key, entry));
        } catch (const DamagedFile&) {
            parsed.badKeys.push_back(key);
        }
    return parsed;
}

// What Load found, before it decides what to do about it.
struct FileCheck {
    // Load acts on the kind: Missing starts empty, WrongKind and TooLarge are moved aside, and
    // Unreadable stays in place and blocks saving.
    enum class Kind { Missing, Read, WrongKind, TooLarge, Unreadable } kind;
    std::string text;  // the contents (Read), or the reason
};

// Looks at the file without ever blocking or reading more than the cap: a
// pipe, a device or a huge file must not stall or exhaust start-up.
FileCheck CheckFile(const std::filesystem::path& path, uintmax_t maxBytes) {
    using Kind = FileCheck::Kind;
    struct stat status {};
    // Only ENOENT means there is no file. Other errors, such as a folder that may not be searched,
    // could hide a good save, so they must not lead to an empty start that overwrites it.
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? FileCheck{Kind::Missing, ""}
                               : FileCheck{Kind::Unreadable, FileIo::ErrnoMessage(errno)};
    if (!S_ISREG(status.st_mode)) return {Kind::WrongKind, "not a regular file"};
    if (static_cast<uintmax_t>(status.st_size) > maxBytes) return {Kind::TooLarge, "larger than 1 MB"};
    // Root reads anything; a save its owner made unreadable is still not ours to replace.
    if ((status.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
        return {Kind::Unreadable, "no read permission"};
    // The path may have changed since stat: without O_NONBLOCK, opening a pipe would wait for a
    // writer, and O_NOCTTY stops a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {Kind::Unreadable, FileIo::ErrnoMessage(errno)};
    FileCheck check{Kind::Read, ""};
    // Asks about the file actually opened, not whatever the path named before.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        check = {Kind::WrongKind, "not a regular file"};
    char buffer[65536];
    while (check.kind == Kind::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) check = {Kind::Unreadable, FileIo::ErrnoMessage(errno)};
        if (got <= 0) break;
        check.text.append(buffer, static_cast<size_t>(got));
        // Counted again while reading because the file may grow after stat; the text passes the
        // cap by one buffer at most. The assignment replaces the contents with the reason and ends
        // the loop.
        if (check.text.size() > maxBytes) check = {Kind::TooLarge, "larger than 1 MB"};
    }
    ::close(fd);
    return check;
}

std::optional<struct stat> StatOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return info;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
    if (journalFd_ >= 0) FileLayer::Current().Close(journalFd_);
}

namespace {
template <typename Id>
std::optional<Id> IdOf(const std::filesystem::path& path) {
    const auto info = StatOf(path);
    if (!info) return std::nullopt;
    return Id{static_cast<uint64_t>(info->st_dev), static_cast<uint64_t>(info->st_ino),
              static_cast<int64_t>(info->st_size),
              static_cast<int64_t>(info->st_mtim.tv_sec) * 1000000000 + info->st_mtim.tv_nsec};
}
}  // namespace

void PreferenceStore::Load() {
    std::error_code ignored;
    // Left by a save that was interrupted; the real file is still complete.
    if (access_ == Access::ReadWrite && !std::filesystem::is_directory(folder_ / kTempFileName, ignored))
        FileLayer::Current().Remove(folder_ / kTempFileName);

    FileCheck file = CheckFile(filePath_, kMaxFileBytes);
    switch (file.kind) {
        case FileCheck::Kind::Missing:
            // Only the game removes the file, and never without its backup; a missing file with a backup
            // was taken by something else, which is no reason to lose the backup's values.
            if (std::filesystem::exists(folder_ / kBackupFileName, ignored) &&
                LoadBackup(filePath_.string() + " is missing"))
                return;
            ReplayJournal();
            return;
        case FileCheck::Kind::Unreadable:
            unwritable_ = "cannot read " + filePath_.string() + " (" + file.text +
                          "); it is left as it is and nothing will be saved over it";
            if (access_ == Access::ReadWrite) Log::Error("PreferenceStore: " + unwritable_);
            return;
        case FileCheck::Kind::WrongKind:
        case FileCheck::Kind::TooLarge:
            if (MoveAside(filePath_, file.text)) LoadBackup(filePath_.string() + " was moved aside");
            return;
        case FileCheck::Kind::Read:
            break;
    }
    std::string damage;
    try {
        ParsedDocument parsed = ParseDocument(file.text, false, &damage);
        values_ = std::move(parsed.values);
        generation_ = parsed.generation;
        for (const auto& [key, value] : values_)
            loaded_.insert(key);
        if (parsed.badKeys.empty()) {
            good_ = IdOf<FileId>(filePath_);
            ReplayJournal();
            return;
        }
        std::string keys;
        for (const auto& key : parsed.badKeys)
            keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        damage = "bad entries for " + keys;
    } catch (const std::exception& e) {
        values_.clear();
        loaded_.clear();
        damage = e.what();
    }
    // The file goes aside whole, so nothing of it is lost; the backup, if good, is what the game gets.
    // Without one, the damaged file's good entries are better than nothing.
    if (!MoveAside(filePath_, damage)) return;
    values_.clear();
    loaded_.clear();
    if (LoadBackup(filePath_.string() + " was damaged")) return;
    try {
        std::string ignoredDamage;
        ParsedDocument parsed = ParseDocument(file.text, true, &ignoredDamage);
        values_ = std::move(parsed.values);
        for (const auto& [key, value] : values_)
            loaded_.insert(key);
    } catch (const std::exception&) {
    }
    if (!values_.empty()) {
        Log::Warning("PreferenceStore: kept the " + std::to_string(values_.size()) +
                     " good entries of the damaged file");
        dirty_ = true;
    }
}

// The values of prefs.json.bak, and of the journal lines that belong to it. False (nothing loaded)
// when there is no good backup; a damaged one is moved aside too.
bool PreferenceStore::LoadBackup(const std::string& why) {
    const auto backupPath = folder_ / kBackupFileName;
    FileCheck file = CheckFile(backupPath, kMaxFileBytes);
    if (file.kind == FileCheck::Kind::Missing) return false;
    std::string damage = file.text;
    if (file.kind == FileCheck::Kind::Read) try {
            ParsedDocument parsed = ParseDocument(file.text, false, &damage);
            if (parsed.badKeys.empty()) {
                values_ = std::move(parsed.values);
                generation_ = parsed.generation;
                for (const auto& [key, value] : values_)
                    loaded_.insert(key);
                ReplayJournal();
                if (access_ == Access::ReadWrite)
                    Log::Warning("PreferenceStore: " + why + "; loaded the backup " + backupPath.string());
                dirty_ = true;
                return true;
            }
            damage = "bad entries";
        } catch (const std::exception& e) {
            damage = e.what();
        }
    if (file.kind != FileCheck::Kind::Unreadable) MoveAside(backupPath, damage);
    return false;
}

// Lines of the loaded file's generation, in order. A last line without its newline was cut short
// by a power loss (that commit never finished) and is dropped without a word; a whole line that
// does not check out is damage: the journal stops there and goes aside.
void PreferenceStore::ReplayJournal() {
    const auto path = folder_ / kJournalFileName;
    FileCheck file = CheckFile(path, kMaxFileBytes);
    if (file.kind == FileCheck::Kind::Missing) return;
    std::string damage = file.kind == FileCheck::Kind::Read ? "" : file.text;
    size_t start = 0;
    for (size_t end; damage.empty() && (end = file.text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string_view line(file.text.data() + start, end - start);
        const size_t space = line.find(' ');
        if (space != 8 || line.substr(0, 8) != Checksum::Hex(Checksum::Of(line.substr(9)))) {
            damage = "a line whose checksum does not match";
            break;
        }
        try {
            const Json change = Json::parse(line.substr(9));
            if (change.at("generation").get<uint64_t>() != generation_) continue;
            if (change.value("clear", false)) {
                values_.clear();
                loaded_.clear();
            }
            for (const auto& [key, entry] : change.at("values").items()) {
                if (entry.is_null()) {
                    values_.erase(key);
                    loaded_.erase(key);
                } else {
                    values_.insert_or_assign(key, ParseEntry(key, entry));
                    loaded_.insert(key);
                }
            }
        } catch (const std::exception& e) {
            damage = std::string("a bad line (") + e.what() + ")";
        }
    }
    // The lines are folded into the next save, which empties the journal.
    if (start > 0) dirty_ = true;
    if (!damage.empty()) MoveAside(path, damage);
}

// Never over an earlier kept copy: each damaged file gets a name of its own.
bool PreferenceStore::MoveAside(const std::filesystem::path& path, const std::string& reason) {
    if (access_ == Access::Peek) return false;
    const std::string name = path.filename().string();
    const bool isMain = path == filePath_;
    const FileIo::Aside aside = FileIo::MoveAside(
        path,
        [&](int copy) {
            const std::string corrupt = isMain ? std::string(kCorruptFileName) : name + ".corrupt";
            return folder_ / (corrupt + (copy ? "." + std::to_string(copy) : ""));
        },
        kAsideCopies);
    if (!aside.removed.empty())
        Log::Warning("PreferenceStore: every name for a damaged copy was taken; removed the oldest, " +
                     aside.removed.string());
    if (!aside.path.empty()) {
        Log::Error("PreferenceStore: " + path.string() + " is damaged (" + reason + "); moved it to " +
                   aside.path.string());
        return true;
    }
    const std::string why =
        path.string() + " is damaged (" + reason + ") and could not be moved aside (" + aside.error + ")";
    // A damaged main file that stays would be written over; a backup or journal that stays is only
    // ignored from now on.
    if (isMain) unwritable_ = why + "; nothing will be saved over it";
    Log::Error("PreferenceStore: " + (isMain ? unwritable_ : why));
    return false;
}

bool PreferenceStore::Save() {
    flushRequested_ = false;
    if (HasFile() && access_ == Access::Peek) return false;
    if (HasFile() && !unwritable_.empty()) {
        NoteFailure(unwritable_);
        return false;
    }
    const bool unchanged = journalBytes_ == 0 && good_ && IdOf<FileId>(filePath_) == good_ &&
                           (!dirty_ || Serialize() == durableText_);
    return Finish(HasFile() && !unchanged ? WriteFile() : "");
}

bool PreferenceStore::Commit() {
    flushRequested_ = false;
    if (!HasFile()) return Finish("");
    if (access_ == Access::Peek) return false;
    if (!unwritable_.empty()) {
        NoteFailure(unwritable_);
        return false;
    }
    if (!dirty_ || Serialize() == durableText_) return Finish("");
    if (!journalOwned_ || journalBytes_ >= journalLimit_) return Finish(WriteFile());
    return Finish(AppendJournal());
}

bool PreferenceStore::Finish(const std::string& error) {
    if (!error.empty()) {
        NoteFailure(error);
        return false;
    }
    if (consecutiveFailures_ > 0) Log::Info("PreferenceStore: saved " + filePath_.string() + " again");
    consecutiveFailures_ = 0;
    lastError_.clear();
    loaded_.clear();
    changed_.clear();
    cleared_ = false;
    dirty_ = false;
    if (HasFile()) durableText_ = Serialize();
    savedSinceLastFrame_ = true;
    return true;
}

// Once per change of state: a disk that stays full is reported once, not every frame.
void PreferenceStore::NoteFailure(const std::string& error) {
    // Every failure counts towards the back-off in FlushIfNeeded, but one with the same text as
    // the last is not logged again.
    ++consecutiveFailures_;
    if (error != lastError_)
        Log::Error("PreferenceStore: could not save " + filePath_.string() + ": " + error);
    lastError_ = error;
}

// What is wrong with a saved file, or nothing (also when it is missing).
std::string PreferenceStore::Damage(const std::filesystem::path& path) {
    FileCheck file = CheckFile(path, kMaxFileBytes);
    if (file.kind == FileCheck::Kind::Missing) return "";
    if (file.kind != FileCheck::Kind::Read) return file.text;
    try {
        std::string damage;
        return ParseDocument(file.text, false, &damage).badKeys.empty() ? "" : "bad entries";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The file being replaced becomes the backup, if it is the one this store knows to be good (else it is
// read first: a damaged file must not push out a good backup).
void PreferenceStore::KeepBackup() {
    const auto now = IdOf<FileId>(filePath_);
    if (!now) return;
    if (now != good_) {
        if (const std::string damage = Damage(filePath_); !damage.empty()) {
            // Moved aside, it is kept; left, the rename below replaces it.
            MoveAside(filePath_, damage);
            return;
        }
    }
    // A damaged backup is kept aside rather than replaced without a word.
    const auto backupPath = folder_ / kBackupFileName;
    if (const std::string damage = Damage(backupPath); !damage.empty()) MoveAside(backupPath, damage);
    const std::string failure = FileIo::KeepCopy(filePath_, backupPath);
    if (!failure.empty()) Log::Warning("PreferenceStore: could not keep the backup: " + failure);
}

// Readers only ever see the old or the new complete file: the new one is
// synced under a temporary name and then renamed over the old one. The
// journal's lines belong to the old file's generation, so once the new file
// is in place they count for nothing, and the journal is emptied.
std::string PreferenceStore::WriteFile() {
    if (!FileIo::MakeFolders(folder_))
        return "cannot create " + folder_.string() + ": " + FileIo::ErrnoMessage(errno);
    ++generation_;
    const std::string text = FileText();
    std::string warning;
    const std::string error = FileIo::ReplaceFile(filePath_, folder_ / kTempFileName, text,
                                                  {[] { RunWriteFaultHook(kStageTempHalfWritten); },
                                                   [this] {
                                                       KeepBackup();
                                                       RunWriteFaultHook(kStageBeforeRename);
                                                   },
                                                   [] { RunWriteFaultHook(kStageAfterRename); }},
                                                  &warning);
    if (!error.empty()) {
        --generation_;
        return error;
    }
    ++fileSaves_;
    // The new contents are in place; only their durability across a power
    // loss is in doubt, which is no reason to keep the store dirty.
    good_.reset();
    if (!warning.empty())
        Log::Warning("PreferenceStore: " + warning);
    else
        good_ = IdOf<FileId>(filePath_);
    std::error_code ignored;
    journalOwned_ = false;
    if ((journalFd_ >= 0 || std::filesystem::exists(folder_ / kJournalFileName, ignored)) && OpenJournal() &&
        FileLayer::Current().Truncate(journalFd_, 0) == 0)
        journalBytes_ = 0;
    // An empty or missing journal is this store's to start.
    journalOwned_ = journalBytes_ == 0;
    return "";
}

// Creates or reopens the journal; a new one's name is synced into the folder, or its lines would
// vanish with a power cut however well they are synced.
bool PreferenceStore::OpenJournal() {
    if (journalFd_ >= 0) return true;
    const auto path = folder_ / kJournalFileName;
    const auto before = StatOf(path);
    journalFd_ = FileLayer::Current().Open(path, FileLayer::OpenMode::Append);
    if (journalFd_ < 0) return false;
    const auto after = StatOf(path);
    journalBytes_ = after ? static_cast<size_t>(after->st_size) : 0;
    if (!before && !FileIo::SyncFolder(folder_)) {
        FileLayer::Current().Close(journalFd_);
        journalFd_ = -1;
        return false;
    }
    return true;
}

std::string PreferenceStore::AppendJournal() {
    const std::string line = JournalLine();
    if (!OpenJournal()) return WriteFile();
    FileLayer& disk = FileLayer::Current();
    if (!FileIo::WriteAll(journalFd_, line.data(), line.size()) || disk.Sync(journalFd_) != 0) {
        // Whatever of the line reached the file is taken back; the whole file is written instead.
        disk.Truncate(journalFd_, static_cast<off_t>(journalBytes_));
        journalOwned_ = false;
        return WriteFile();
    }
    journalBytes_ += line.size();
    ++journalCommits_;
    return "";
}

bool PreferenceStore::FlushIfNeeded(double wallSeconds) {
    // The window starts at the first frame (the loaded file counts as saved),
    // after any save made outside this call, and again if the clock went back.
    if (!lastSaveWallSeconds_ || savedSinceLastFrame_ || wallSeconds < *lastSaveWallSeconds_)
        lastSaveWallSeconds_ = wallSeconds;
    savedSinceLastFrame_ = false;
    const bool due = flushRequested_ || (dirty_ && wallSeconds - *lastSaveWallSeconds_ >= kCoalesceSeconds);
    if (!due) return false;
    // After failures even a requested flush waits for the back-off.
    if (nextRetryWallSeconds_ && wallSeconds < *nextRetryWallSeconds_ && wallSeconds >= *lastSaveWallSeconds_)
        return false;
    lastSaveWallSeconds_ = wallSeconds;
    const bool saved = Commit();
    savedSinceLastFrame_ = false;
    nextRetryWallSeconds_.reset();
    if (!saved) {
        const int doublings = std::min(consecutiveFailures_ - 1, 5);
        nextRetryWallSeconds_ =
            wallSeconds +
            std::min(kFirstRetrySeconds * static_cast<double>(1 << doublings), kLongestRetrySeconds);
    }
    return saved;
}

}  // namespace engine
