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

#include "engine/core/Log.h"
#include "engine/storage/FileIo.h"
#include "engine/storage/FileLayer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

class DamagedFile : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::function<void(int)>& WriteFaultHook() {
    static std::function<void(int)> hook;
    return hook;
}

void RunWriteFaultHook(int stage) {
    if (const auto& hook = WriteFaultHook()) hook(stage);
}

std::string HexEncode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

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
}

void PreferenceStore::SetWriteFaultHook(std::function<void(int stage)> hook) {
    WriteFaultHook() = std::move(hook);
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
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
        }
        loaded_.erase(loaded);
    }
    // An existing key is overwritten in place: frequent writes (experience per visitor) allocate nothing.
    if (const auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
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
std::string PreferenceStore::Serialize() const {
    Json values = Json::object();
    for (const auto& [key, value] : values_) {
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
        values[key] = std::move(entry);
    }
    // Ordered so the version comes first for a human reader.
    const nlohmann::ordered_json document = {{"version", kFormatVersion}, {"values", std::move(values)}};
    return document.dump(2) + "\n";
}

namespace {

struct ParsedDocument {
    std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>> values;
    std::vector<std::string> badKeys;
};

// Throws when the document as a whole is damaged; a bad entry costs only
// that entry and is listed in badKeys.
ParsedDocument ParseDocument(const std::string& text, int expectedVersion) {
    ParsedDocument parsed;
    auto& values = parsed.values;
    const Json document = Json::parse(text);
    if (!document.is_object()) throw DamagedFile("not a JSON object");
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || *version != expectedVersion)
        throw DamagedFile("missing or unknown version");
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) throw DamagedFile("missing values");
    for (const auto& [key, entry] : entries->items())
        try {
            const auto bad = [&key = key] { return DamagedFile("bad entry for key \"" + key + "\""); };
            if (!entry.is_object() || entry.size() != 1) throw bad();
            const auto& tag = entry.begin().key();
            const Json& value = entry.begin().value();
            if (tag == "i" && value.is_number_integer()) {
                const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                                             : value.get<int64_t>() >= INT32_MIN &&
                                                                   value.get<int64_t>() <= INT32_MAX;
                if (!fits) throw bad();
                values.insert_or_assign(key, value.get<int32_t>());
            } else if (tag == "f" && value.is_number()) {
                const auto number = value.get<double>();
                if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) throw bad();
                values.insert_or_assign(key, static_cast<float>(number));
            } else if (tag == "fbits" && value.is_number_unsigned() && value.get<uint64_t>() <= UINT32_MAX) {
                values.insert_or_assign(key, std::bit_cast<float>(value.get<uint32_t>()));
            } else if (tag == "s" && value.is_string()) {
                values.insert_or_assign(key, value.get<std::string>());
            } else if (tag == "sx" && value.is_string()) {
                values.insert_or_assign(key, HexDecode(value.get<std::string>()));
            } else {
                throw bad();
            }
        } catch (const DamagedFile&) {
            parsed.badKeys.push_back(key);
        }
    return parsed;
}

// What Load found, before it decides what to do about it.
struct FileCheck {
    enum class Kind { Missing, Read, WrongKind, TooLarge, Unreadable } kind;
    std::string text;  // the contents (Read), or the reason
};

// Looks at the file without ever blocking or reading more than the cap: a
// pipe, a device or a huge file must not stall or exhaust start-up.
FileCheck CheckFile(const std::filesystem::path& path, uintmax_t maxBytes) {
    using Kind = FileCheck::Kind;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? FileCheck{Kind::Missing, ""}
                               : FileCheck{Kind::Unreadable, FileIo::ErrnoMessage(errno)};
    if (!S_ISREG(status.st_mode)) return {Kind::WrongKind, "not a regular file"};
    if (static_cast<uintmax_t>(status.st_size) > maxBytes) return {Kind::TooLarge, "larger than 1 MB"};
    // Root reads anything; a save its owner made unreadable is still not ours to replace.
    if ((status.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
        return {Kind::Unreadable, "no read permission"};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {Kind::Unreadable, FileIo::ErrnoMessage(errno)};
    FileCheck check{Kind::Read, ""};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        check = {Kind::WrongKind, "not a regular file"};
    char buffer[65536];
    while (check.kind == Kind::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) check = {Kind::Unreadable, FileIo::ErrnoMessage(errno)};
        if (got <= 0) break;
        check.text.append(buffer, static_cast<size_t>(got));
        if (check.text.size() > maxBytes) check = {Kind::TooLarge, "larger than 1 MB"};
    }
    ::close(fd);
    return check;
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
            return;
        case FileCheck::Kind::Unreadable:
            unwritable_ = "cannot read " + filePath_.string() + " (" + file.text +
                          "); it is left as it is and nothing will be saved over it";
            if (access_ == Access::ReadWrite) Log::Error("PreferenceStore: " + unwritable_);
            return;
        case FileCheck::Kind::WrongKind:
        case FileCheck::Kind::TooLarge:
            MoveAside(file.text);
            return;
        case FileCheck::Kind::Read:
            break;
    }
    try {
        ParsedDocument parsed = ParseDocument(file.text, kFormatVersion);
        values_ = std::move(parsed.values);
        for (const auto& [key, value] : values_)
            loaded_.insert(key);
        if (parsed.badKeys.empty()) return;
        std::string keys;
        for (const auto& key : parsed.badKeys)
            keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        // The good entries stay; the file goes aside whole, so the bad ones are not lost either.
        if (MoveAside("bad entries for " + keys)) dirty_ = true;
    } catch (const std::exception& e) {
        values_.clear();
        loaded_.clear();
        MoveAside(e.what());
    }
}

// Never over an earlier kept copy: each damaged file gets a name of its own.
bool PreferenceStore::MoveAside(const std::string& reason) {
    if (access_ == Access::Peek) return false;
    const std::string what = values_.empty() ? "starting with empty preferences"
                                             : "kept its " + std::to_string(values_.size()) + " good entries";
    const FileIo::Aside aside = FileIo::MoveAside(
        filePath_,
        [this](int copy) {
            return folder_ / (std::string(kCorruptFileName) + (copy ? "." + std::to_string(copy) : ""));
        },
        kAsideCopies);
    if (!aside.removed.empty())
        Log::Warning("PreferenceStore: every name for a damaged copy was taken; removed the oldest, " +
                     aside.removed.string());
    if (!aside.path.empty()) {
        Log::Error("PreferenceStore: " + filePath_.string() + " is damaged (" + reason + "); moved it to " +
                   aside.path.string() + " and " + what);
        return true;
    }
    unwritable_ = filePath_.string() + " is damaged (" + reason + ") and could not be moved aside (" +
                  aside.error + "); nothing will be saved over it";
    Log::Error("PreferenceStore: " + unwritable_);
    return false;
}

bool PreferenceStore::Save() {
    flushRequested_ = false;
    if (HasFile() && access_ == Access::Peek) return false;
    if (HasFile() && !unwritable_.empty()) {
        NoteFailure(unwritable_);
        return false;
    }
    if (HasFile()) {
        std::string text = Serialize();
        const std::string error = StillOnDisk(text) ? std::string() : WriteFile(std::move(text));
        if (!error.empty()) {
            NoteFailure(error);
            return false;
        }
    }
    if (consecutiveFailures_ > 0) Log::Info("PreferenceStore: saved " + filePath_.string() + " again");
    consecutiveFailures_ = 0;
    lastError_.clear();
    loaded_.clear();
    dirty_ = false;
    savedSinceLastFrame_ = true;
    return true;
}

// Once per change of state: a disk that stays full is reported once, not every frame.
void PreferenceStore::NoteFailure(const std::string& error) {
    ++consecutiveFailures_;
    if (error != lastError_)
        Log::Error("PreferenceStore: could not save " + filePath_.string() + ": " + error);
    lastError_ = error;
}

namespace {
struct stat StatOf(const std::filesystem::path& path, bool& found) {
    struct stat info {};
    found = ::stat(path.c_str(), &info) == 0;
    return info;
}
int64_t ModifiedNs(const struct stat& info) {
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}
}  // namespace

bool PreferenceStore::StillOnDisk(const std::string& text) const {
    if (!durable_ || durable_->text != text) return false;
    bool found = false;
    const struct stat info = StatOf(filePath_, found);
    return found && static_cast<uint64_t>(info.st_dev) == durable_->device &&
           static_cast<uint64_t>(info.st_ino) == durable_->inode &&
           static_cast<int64_t>(info.st_size) == durable_->size && ModifiedNs(info) == durable_->modifiedNs;
}

// Readers only ever see the old or the new complete file: the new one is
// synced under a temporary name and then renamed over the old one.
std::string PreferenceStore::WriteFile(std::string text) {
    durable_.reset();
    if (!FileIo::MakeFolders(folder_))
        return "cannot create " + folder_.string() + ": " + FileIo::ErrnoMessage(errno);
    std::string warning;
    const std::string error = FileIo::ReplaceFile(
        filePath_, folder_ / kTempFileName, text,
        {[] { RunWriteFaultHook(kStageTempHalfWritten); }, [] { RunWriteFaultHook(kStageBeforeRename); },
         [] { RunWriteFaultHook(kStageAfterRename); }},
        &warning);
    if (!error.empty()) return error;
    // The new contents are in place; only their durability across a power
    // loss is in doubt, which is no reason to keep the store dirty.
    if (!warning.empty()) {
        Log::Warning("PreferenceStore: " + warning);
        return "";
    }
    bool found = false;
    const struct stat info = StatOf(filePath_, found);
    if (found)
        durable_ =
            Written{std::move(text), static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                    static_cast<int64_t>(info.st_size), ModifiedNs(info)};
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
    const bool saved = Save();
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
