#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

    bool Has(const std::string& key) const;
    int Int(const std::string& key) const;
    int64_t Int64(const std::string& key) const;
    float Float(const std::string& key) const;
    bool Bool(const std::string& key) const;
    std::string String(const std::string& key) const;
    int IntOr(const std::string& key, int fallback) const;
    float FloatOr(const std::string& key, float fallback) const;
    bool BoolOr(const std::string& key, bool fallback) const;
    std::string StringOr(const std::string& key, const std::string& fallback) const;
    DataReader Object(const std::string& key) const;
    std::vector<DataReader> Array(const std::string& key) const;
    std::vector<float> Floats(const std::string& key) const;
    std::vector<int> Ints(const std::string& key) const;
    // Fixed-size lists: [x, y], [x, y, z], and colours as [r, g, b] or [r, g, b, a].
    Vector2 Vector2Value(const std::string& key) const;
    Vector3 Vector3Value(const std::string& key) const;
    Color ColorValue(const std::string& key) const;
    // The elements of this node when it is itself an array.
    std::vector<DataReader> Elements() const;
    const nlohmann::json& Json() const { return *node_; }

    // Logs a warning for every key of this object that was never read.
    void WarnUnread() const;
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    std::string Where(const std::string& key) const;

  private:
    DataReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node, std::string file,
               std::string path);
    const nlohmann::json& Require(const std::string& key) const;

    std::shared_ptr<const nlohmann::json> document_;
    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
    std::shared_ptr<std::set<std::string>> read_;
};

}  // namespace engine
