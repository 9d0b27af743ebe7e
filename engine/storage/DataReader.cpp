/*
 * Reads JSON data files with checks on type and range, and throws DataError messages that name the
 * file and the key's full path. A reader is a light view: a shared document, a pointer to one node
 * in it, and the names that messages need. Open parses or reuses a cached file, and Object, Array
 * and Elements hand out readers for deeper nodes of the same tree. Typed getters go through
 * Require, which records each key read in a log shared by the document's readers. The unread-key
 * methods later compare that log with the tree to find keys nothing asked for.
 */
#include "engine/storage/DataReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/InstallLayout.h"

namespace engine {

std::string DataReader::DataRoot() {
    return InstallLayout::DataRoot();
}

struct DataReader::ReadLog {
    // Keyed by a node's address, which works because the document is const and its nodes stay put
    // while it lives.
    std::map<const nlohmann::json*, std::set<std::string>> keys;
};

// node must lie inside document: the shared pointer keeps the whole tree alive for as long as a
// reader points into it.
DataReader::DataReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node,
                       std::string file, std::string path, std::shared_ptr<ReadLog> reads)
    : document_(std::move(document)),
      node_(node),
      file_(std::move(file)),
      path_(std::move(path)),
      reads_(std::move(reads)) {}

// Scenes rebuilt every race read the same files again: each is parsed once, and again only
// when its size or modification time says it was written since (a test, an editor).
struct DataReader::Parsed {
    std::shared_ptr<const nlohmann::json> document;
    // Both as they stood just before the file was parsed; Open compares them with the file's
    // present values.
    int64_t size = 0, modifiedNs = 0;
    std::string file;  // as messages name it
    // Shared by every reader opened on this parse, so a key read by one of them counts for all.
    std::shared_ptr<ReadLog> reads;
};

// One cache per engine context.
std::map<std::string, DataReader::Parsed>& DataReader::ParsedFiles() {
    struct Cache {
        std::map<std::string, Parsed> byPath;
    };
    return Current<Cache>().byPath;
}

DataReader DataReader::Open(const std::string& relativePath) {
    auto& parsed = ParsedFiles();
    const std::string full = DataRoot() + "/" + relativePath;
    struct stat info {};
    // The check comes before the cache lookup, so a file deleted since it was parsed is reported
    // as missing.
    if (::stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw DataError("data/" + relativePath + ": file is missing (looked in " + full + ")");
    const auto size = static_cast<int64_t>(info.st_size);
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    const int64_t modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    auto cached = parsed.find(full);
    // A change in either value is enough to parse again.
    if (cached == parsed.end() || cached->second.size != size || cached->second.modifiedNs != modifiedNs) {
        std::ifstream in(full);
        if (!in) throw DataError("data/" + relativePath + ": cannot be read (looked in " + full + ")");
        try {
            auto document = std::make_shared<const nlohmann::json>(nlohmann::json::parse(in));
            // Reached only when parsing succeeded, so a broken file leaves the older entry as it
            // was. The log is replaced with the document, since its keys are addresses in the old
            // tree. Readers of the old document keep it and its log alive through their own
            // pointers.
            cached = parsed
                         .insert_or_assign(full, Parsed{std::move(document), size, modifiedNs,
                                                        "data/" + relativePath, std::make_shared<ReadLog>()})
                         .first;
        } catch (const nlohmann::json::exception& e) {
            throw DataError("data/" + relativePath + ": not valid JSON: " + e.what());
        }
    }
    const auto& document = cached->second.document;
    // The root's path is empty, so top-level keys are named without a leading dot.
    return DataReader(document, document.get(), "data/" + relativePath, "", cached->second.reads);
}

DataReader DataReader::FromJson(std::string fileName, nlohmann::json document) {
    auto owned = std::make_shared<const nlohmann::json>(std::move(document));
    // Taken before the call, because the arguments may be evaluated in any order and owned is
    // moved from in one of them. Such a document never enters the file cache, so
    // UnreadKeysInOpenedFiles does not cover it.
    const nlohmann::json* root = owned.get();
    return DataReader(std::move(owned), root, std::move(fileName), "", std::make_shared<ReadLog>());
}

std::string DataReader::Where(const std::string& key) const {
    // For key "radius" under path "wheels[2]" the message names 'wheels[2].radius'.
    return file_ + ": key '" + (path_.empty() ? key : path_ + "." + key) + "'";
}

void DataReader::Fail(const std::string& key, const std::string& problem) const {
    throw DataError(Where(key) + " " + problem);
}

void DataReader::FailHere(const std::string& problem) const {
    // Here the reader's own node is at fault, so its path is named with no key added.
    throw DataError(file_ + ": key '" + path_ + "' " + problem);
}

std::string DataReader::Range(double min, double max) {
    char text[96];
    // Whole bounds as whole numbers: an int's range reads -2147483648, not -2.147484e+09.
    const auto whole = [](double v) { return std::fabs(v) < 9.0e15 && std::floor(v) == v; };
    // One fractional bound is enough to print both the other way: 0 and 0.5 give "from 0 to 0.5".
    // The limit in whole lies just under 2^53, where a double still holds every integer and the
    // cast to long long cannot overflow.
    if (whole(min) && whole(max))
        std::snprintf(text, sizeof text, "from %lld to %lld", static_cast<long long>(min),
                      static_cast<long long>(max));
    else
        std::snprintf(text, sizeof text, "from %.7g to %.7g", min, max);
    return text;
}

namespace {

// The accepting half of CheckedNumber, without building a reader or a message: lists of
// numbers (positions, colours) are most of what a scene load reads.
bool PlainNumber(const nlohmann::json& value, double min, double max, bool integer, double& out) {
    // Signed and unsigned integers both pass as integers, but 1.0 parses as a floating-point
    // number and does not.
    if (integer ? !value.is_number_integer() : !value.is_number()) return false;
    double v;
    // Must be tested first: is_number_integer is also true for unsigned values, and reading a
    // large one as int64_t would turn it negative.
    if (value.is_number_unsigned())
        v = static_cast<double>(value.get<uint64_t>());
    else if (value.is_number_integer())
        v = static_cast<double>(value.get<int64_t>());
    else
        v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max) return false;
    // Written only on success; a caller that gets false must not use out.
    out = v;
    return true;
}

}  // namespace

// Integers are compared exactly; JSON numbers beyond the double range parse
// as infinity and are caught by the finite check.
double DataReader::CheckedNumber(const DataReader& at, const nlohmann::json& value, const std::string& key,
                                 double min, double max, bool integer) {
    // From here on the value is known to be bad, and the rest only words the error.
    if (double v; PlainNumber(value, min, max, integer, v)) return v;
    const auto wanted = [&] {
        return std::string(integer ? "must be an integer " : "must be a number ") + Range(min, max);
    };
    const bool wrongType = integer ? !value.is_number_integer() : !value.is_number();
    // A wrong type says just what is wanted. A value out of range is quoted as well: 7 where 0 to
    // 5 is allowed gives "is 7 but must be an integer from 0 to 5".
    const std::string problem = wrongType ? wanted() : "is " + value.dump() + " but " + wanted();
    // An empty key means that the value is the reader's own node. Both calls throw, so no return
    // follows.
    if (key.empty()) at.FailHere(problem);
    at.Fail(key, problem);
}

// Asking does not count as reading: a key tested here but never fetched is still reported as
// unknown.
bool DataReader::Has(const std::string& key) const {
    return node_->is_object() && node_->contains(key);
}

const nlohmann::json& DataReader::Require(const std::string& key) const {
    if (!node_->is_object()) Fail(key, "cannot be read: its parent is not an object");
    auto it = node_->find(key);
    if (it == node_->end()) Fail(key, "is missing");
    // Logged before the caller checks the type, so a key of the wrong type is known all the same.
    // The returned reference points into the document and lives as long as it does.
    reads_->keys[node_].insert(key);
    return *it;
}

int DataReader::Int(const std::string& key) const {
    return Int(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int DataReader::Int(const std::string& key, int min, int max) const {
    return static_cast<int>(CheckedNumber(*this, Require(key), key, min, max, true));
}

int64_t DataReader::Int64(const std::string& key) const {
    // Does not go through CheckedNumber, whose double holds every integer exactly only up to 2^53.
    const auto& v = Require(key);
    if (!v.is_number_integer()) Fail(key, "must be an integer");
    return v.get<int64_t>();
}

float DataReader::Float(const std::string& key) const {
    return Float(key, -kFloatLimit, kFloatLimit);
}

float DataReader::Float(const std::string& key, float min, float max) const {
    // The range is tested on the double, before the value is narrowed to a float.
    return static_cast<float>(CheckedNumber(*this, Require(key), key, min, max, false));
}

bool DataReader::Bool(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_boolean()) Fail(key, "must be true or false");
    return v.get<bool>();
}

std::string DataReader::String(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_string()) Fail(key, "must be a string");
    return v.get<std::string>();
}

std::string DataReader::Name(const std::string& key) const {
    std::string name = String(key);
    if (name.empty()) Fail(key, "must not be empty");
    return name;
}

std::string DataReader::FileName(const std::string& key) const {
    std::string name = Name(key);
    struct stat info {};
    // The name is relative to the data folder, and a directory of that name does not count.
    if (::stat((DataRoot() + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        Fail(key, "names data/" + name + ", which is missing");
    return name;
}

int DataReader::IntOr(const std::string& key, int fallback) const {
    // The fallback stands in only for an absent key and is not checked against any range. A key
    // that is present with a bad value, null included, still throws; the other Or methods follow
    // the same rule.
    return Has(key) ? Int(key) : fallback;
}
int DataReader::IntOr(const std::string& key, int fallback, int min, int max) const {
    return Has(key) ? Int(key, min, max) : fallback;
}
float DataReader::FloatOr(const std::string& key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}
float DataReader::FloatOr(const std::string& key, float fallback, float min, float max) const {
    return Has(key) ? Float(key, min, max) : fallback;
}
bool DataReader::BoolOr(const std::string& key, bool fallback) const {
    return Has(key) ? Bool(key) : fallback;
}
std::string DataReader::StringOr(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

DataReader DataReader::Object(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_object()) Fail(key, "must be an object");
    // The child shares the document and the read log, so what is read through it shows up in the
    // parent's check for unread keys.
    return DataReader(document_, &v, file_, path_.empty() ? key : path_ + "." + key, reads_);
}

std::vector<DataReader> DataReader::Array(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_array()) Fail(key, "must be a list");
    // The temporary reader exists to give the elements their path: "wheels" leads to "wheels[0]",
    // "wheels[1]" and so on.
    return DataReader(document_, &v, file_, path_.empty() ? key : path_ + "." + key, reads_).Elements();
}

std::vector<DataReader> DataReader::Elements() const {
    // Only a reader whose own node is not a list gets here, since Array has checked already.
    if (!node_->is_array()) throw DataError(file_ + ": '" + path_ + "' must be a list");
    std::vector<DataReader> out;
    out.reserve(node_->size());
    for (size_t i = 0; i < node_->size(); ++i)
        out.push_back(
            DataReader(document_, &(*node_)[i], file_, path_ + "[" + std::to_string(i) + "]", reads_));
    return out;
}

float DataReader::AsFloat(float min, float max) const {
    // The empty key makes CheckedNumber blame this node's own path.
    return static_cast<float>(CheckedNumber(*this, *node_, "", min, max, false));
}

std::string DataReader::AsString() const {
    if (!node_->is_string()) FailHere("must be a string");
    return node_->get<std::string>();
}

Vector2 DataReader::AsVector2(float min, float max) const {
    // The length is checked before any element, so indexing below stays within the list.
    if (!node_->is_array() || node_->size() != 2)
        FailHere("must be two numbers [x, y], each " + Range(min, max));
    const auto xy = Elements();
    return Vector2(xy[0].AsFloat(min, max), xy[1].AsFloat(min, max));
}

Color DataReader::AsColor() const {
    if (!node_->is_array() || (node_->size() != 3 && node_->size() != 4))
        FailHere("must be [r, g, b] or [r, g, b, a], each from 0 to 1");
    const auto c = Elements();
    // Three numbers give an opaque colour.
    return Color(c[0].AsFloat(0.0f, 1.0f), c[1].AsFloat(0.0f, 1.0f), c[2].AsFloat(0.0f, 1.0f),
                 c.size() == 4 ? c[3].AsFloat(0.0f, 1.0f) : 1.0f);
}

std::vector<float> DataReader::Floats(const std::string& key) const {
    return Floats(key, -kFloatLimit, kFloatLimit);
}

std::vector<float> DataReader::Floats(const std::string& key, float min, float max) const {
    const nlohmann::json& list = List(key);
    // Sized to the list, so CheckFloats has room for every value.
    std::vector<float> out(list.size());
    CheckFloats(key, list, min, max, out.data(), out.size());
    return out;
}

size_t DataReader::CheckFloats(const std::string& key, const nlohmann::json& list, float min, float max,
                               float* out, size_t room) const {
    for (size_t i = 0; i < list.size(); ++i) {
        const double v = ListNumber(key, list, i, min, max, false);
        // Values past the room are checked but not stored, and the full count is returned. A list
        // of 5 with room for 3 fills three floats and returns 5, which tells the caller that the
        // length is wrong.
        if (i < room) out[i] = static_cast<float>(v);
    }
    return list.size();
}

double DataReader::ListNumber(const std::string& key, const nlohmann::json& list, size_t index, double min,
                              double max, bool integer) const {
    // The element's reader, which only names it in an error, is built on failure alone.
    if (double v; PlainNumber(list[index], min, max, integer, v)) return v;
    // Repeats the failed test and throws, this time with a reader that knows the element's path.
    return CheckedNumber(Element(key, list, index), list[index], "", min, max, integer);
}

std::vector<int> DataReader::Ints(const std::string& key) const {
    return Ints(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::vector<int> DataReader::Ints(const std::string& key, int min, int max) const {
    const nlohmann::json& list = List(key);
    std::vector<int> out;
    out.reserve(list.size());
    // The bounds are ints, so a value that passed always fits the cast.
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(static_cast<int>(ListNumber(key, list, i, min, max, true)));
    return out;
}

std::vector<std::string> DataReader::Strings(const std::string& key) const {
    const nlohmann::json& list = List(key);
    std::vector<std::string> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // FailHere throws, so only strings reach the next line.
        if (!list[i].is_string()) Element(key, list, i).FailHere("must be a string");
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

Vector2 DataReader::Vector2Value(const std::string& key) const {
    return Vector2Value(key, -kFloatLimit, kFloatLimit);
}

Vector2 DataReader::Vector2Value(const std::string& key, float min, float max) const {
    float v[2];
    // The elements are checked before the length: in [1, "a", 3] the text is reported first, at
    // index 1. With fewer than two values part of v is unset, but Fail throws before it is read.
    if (CheckFloats(key, List(key), min, max, v, 2) != 2) Fail(key, "must be two numbers [x, y]");
    return Vector2(v[0], v[1]);
}

Vector3 DataReader::Vector3Value(const std::string& key) const {
    float v[3];
    if (CheckFloats(key, List(key), -kFloatLimit, kFloatLimit, v, 3) != 3)
        Fail(key, "must be three numbers [x, y, z]");
    return Vector3(v[0], v[1], v[2]);
}

Color DataReader::ColorValue(const std::string& key) const {
    float v[4];
    const size_t count = CheckFloats(key, List(key), 0.0f, 1.0f, v, 4);
    // v[3] is filled only when there are four numbers, so it is read only then.
    if (count != 3 && count != 4) Fail(key, "must be [r, g, b] or [r, g, b, a], each from 0 to 1");
    return Color(v[0], v[1], v[2], count == 4 ? v[3] : 1.0f);
}

// Gives the raw node instead of a reader per element, which spares long number lists the cost of
// building them.
const nlohmann::json& DataReader::List(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_array()) Fail(key, "must be a list");
    return v;
}

DataReader DataReader::Element(const std::string& key, const nlohmann::json& list, size_t index) const {
    return DataReader(document_, &list[index], file_,
                      (path_.empty() ? key : path_ + "." + key) + "[" + std::to_string(index) + "]", reads_);
}

void DataReader::WarnUnread() const {
    if (!node_->is_object()) return;
    // Covers this object's own keys, not those of nested objects. The lookup adds an empty entry
    // when nothing was read, which CollectUnread treats the same as no entry.
    const auto& read = reads_->keys[node_];
    for (auto it = node_->begin(); it != node_->end(); ++it)
        if (!read.count(it.key())) Log::Warning(Where(it.key()) + " is not known and was ignored");
}

void DataReader::WarnUnreadWithin() const {
    std::vector<std::string> unread;
    // Starts at this reader's node but uses the whole document's log, so reads through other
    // readers count too.
    CollectUnread(*node_, file_, path_, *reads_, unread);
    for (const std::string& key : unread)
        Log::Warning(key + " is not known and was ignored");
}

// A section nobody opened is named by its own key, once: each object is looked into only when
// some key of it was read.
void DataReader::CollectUnread(const nlohmann::json& node, const std::string& file, const std::string& path,
                               const ReadLog& reads, std::vector<std::string>& out) {
    // A list's elements are always looked into, since its own key was read or the search began at
    // it. An object in the list that nobody read has each of its keys reported.
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            CollectUnread(node[i], file, path + "[" + std::to_string(i) + "]", reads, out);
        return;
    }
    if (!node.is_object()) return;
    const auto read = reads.keys.find(&node);
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = path.empty() ? it.key() : path + "." + it.key();
        // An unread key is reported without going deeper. A read key leads into its value, where a
        // plain number or string ends the search at once.
        if (read == reads.keys.end() || !read->second.count(it.key()))
            out.push_back(file + ": key '" + key + "'");
        else
            CollectUnread(*it, file, key, reads, out);
    }
}

std::vector<std::string> DataReader::UnreadKeysInOpenedFiles() {
    std::vector<std::string> unread;
    // The cache may hold files opened under another data root, which are skipped. The slash at the
    // end keeps "/a/data" from matching "/a/data2/x.json".
    const std::string root = DataRoot() + "/";
    for (const auto& [full, parsed] : ParsedFiles())
        if (full.starts_with(root)) CollectUnread(*parsed.document, parsed.file, "", *parsed.reads, unread);
    return unread;
}

std::vector<std::string> DataReader::UnopenedFiles() {
    std::set<std::string> opened;
    const std::string prefix = DataRoot() + "/";
    // Files are compared by their "data/..." names, the same form that is built from the folder
    // listing below.
    for (const auto& [full, parsed] : ParsedFiles())
        if (full.starts_with(prefix)) opened.insert(parsed.file);
    std::vector<std::string> unopened;
    const std::filesystem::path root = DataRoot();
    // Throws a filesystem error when the data folder cannot be listed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            const std::string file = "data/" + entry.path().lexically_relative(root).string();
            if (!opened.count(file)) unopened.push_back(file);
        }
    // Directory order is unspecified, so sorting makes the result the same on every run.
    std::sort(unopened.begin(), unopened.end());
    return unopened;
}

}  // namespace engine
