#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumTable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A data file that cannot be used: the message names the file and the key.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

// Typed, validating reads from a JSON data file under data/. Every read
// names its key; a missing key or a wrong type is a DataError naming the file
// and the key path, and keys nobody read are reported by WarnUnread.
class DataReader {
  public:
    // Opens a file relative to the data folder (SPLASHWAY_ASSETS, else the built-in one).
    static DataReader Open(const std::string& relativePath);
    static DataReader FromJson(std::string fileName, nlohmann::json document);
    static std::string DataRoot();

    // Every number read is finite. Without a stated range a float must lie
    // within +-kFloatLimit, far beyond any tuning value, so no loader can hand
    // on infinity or a value whose conversion to int is undefined. A number
    // outside its range is a DataError naming the file, the key and the range.
    static constexpr float kFloatLimit = 1.0e6f;

    bool Has(const std::string& key) const;
    int Int(const std::string& key) const;
    int Int(const std::string& key, int min, int max) const;
    int64_t Int64(const std::string& key) const;
    float Float(const std::string& key) const;
    float Float(const std::string& key, float min, float max) const;
    bool Bool(const std::string& key) const;
    // A string that must be one of the table's names.
    template <class E, std::size_t N>
    E Enum(const std::string& key, const EnumTable<E, N>& table) const {
        const std::string text = String(key);
        E value{};
        if (!table.Parse(text, value)) Fail(key, "is '" + text + "' but must be " + table.Choices());
        return value;
    }
    std::string String(const std::string& key) const;
    // A string that must not be empty (a file or scene name).
    std::string Name(const std::string& key) const;
    // A name of another data file (relative to the data folder), which must be there: a missing one is
    // this key's fault, named here rather than by the file nobody found.
    std::string FileName(const std::string& key) const;
    int IntOr(const std::string& key, int fallback) const;
    int IntOr(const std::string& key, int fallback, int min, int max) const;
    float FloatOr(const std::string& key, float fallback) const;
    float FloatOr(const std::string& key, float fallback, float min, float max) const;
    bool BoolOr(const std::string& key, bool fallback) const;
    std::string StringOr(const std::string& key, const std::string& fallback) const;
    DataReader Object(const std::string& key) const;
    std::vector<DataReader> Array(const std::string& key) const;
    std::vector<float> Floats(const std::string& key) const;
    std::vector<float> Floats(const std::string& key, float min, float max) const;
    std::vector<int> Ints(const std::string& key) const;
    std::vector<int> Ints(const std::string& key, int min, int max) const;
    std::vector<std::string> Strings(const std::string& key) const;
    // Fixed-size lists: [x, y], [x, y, z], and colours as [r, g, b] or [r, g, b, a].
    Vector2 Vector2Value(const std::string& key) const;
    Vector2 Vector2Value(const std::string& key, float min, float max) const;
    Vector3 Vector3Value(const std::string& key) const;
    Color ColorValue(const std::string& key) const;
    // The elements of this node when it is itself an array.
    std::vector<DataReader> Elements() const;
    // This node read as a number (for list elements), checked like Float.
    float AsFloat(float min = -kFloatLimit, float max = kFloatLimit) const;
    std::string AsString() const;
    // This node as [x, y] with both within the range, or as a colour (as ColorValue reads one).
    Vector2 AsVector2(float min = -kFloatLimit, float max = kFloatLimit) const;
    Color AsColor() const;
    const nlohmann::json& Json() const { return *node_; }

    // Logs a warning for every key of this object that no reader of it has read so far; Within also
    // for the keys of every object below it that was read (for a loader that owns a whole file).
    void WarnUnread() const;
    void WarnUnreadWithin() const;
    // Every key of every data file opened so far that no reader has read ("data/File.json: key 'a.b'"),
    // and the files under the data folder never opened: after every scene has been built, what is
    // left is data nobody uses.
    static std::vector<std::string> UnreadKeysInOpenedFiles();
    static std::vector<std::string> UnopenedFiles();
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    std::string Where(const std::string& key) const;
    // "from 0.001 to 1": how error lines state a range.
    static std::string Range(double min, double max);

  private:
    struct ReadLog;
    struct Parsed;
    static std::map<std::string, Parsed>& ParsedFiles();
    static void CollectUnread(const nlohmann::json& node, const std::string& file, const std::string& path,
                              const ReadLog& reads, std::vector<std::string>& out);
    DataReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node, std::string file,
               std::string path, std::shared_ptr<ReadLog> reads);
    const nlohmann::json& Require(const std::string& key) const;
    // The list under key, read and checked to be a list.
    const nlohmann::json& List(const std::string& key) const;
    // A reader for one element of the list under key, for naming it in an error.
    DataReader Element(const std::string& key, const nlohmann::json& list, size_t index) const;
    // Checks every number of the list, stores the first room of them and returns how many there are.
    size_t CheckFloats(const std::string& key, const nlohmann::json& list, float min, float max, float* out,
                       size_t room) const;
    // Element index of the list under key, checked as CheckedNumber checks it.
    double ListNumber(const std::string& key, const nlohmann::json& list, size_t index, double min,
                      double max, bool integer) const;
    [[noreturn]] void FailHere(const std::string& problem) const;
    static double CheckedNumber(const DataReader& at, const nlohmann::json& value, const std::string& key,
                                double min, double max, bool integer);

    std::shared_ptr<const nlohmann::json> document_;
    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
    // Which keys of which objects of the document have been read, by any reader of it.
    std::shared_ptr<ReadLog> reads_;
};

}  // namespace engine
