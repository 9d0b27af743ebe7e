#include "engine/storage/DataReader.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/storage/InstallLayout.h"

namespace engine {

std::string DataReader::DataRoot() {
    return InstallLayout::DataRoot();
}

DataReader::DataReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* node,
                       std::string file, std::string path)
    : document_(std::move(document)),
      node_(node),
      file_(std::move(file)),
      path_(std::move(path)),
      read_(std::make_shared<std::set<std::string>>()) {}

DataReader DataReader::Open(const std::string& relativePath) {
    // Data files do not change while the game runs; scenes rebuilt every race read them once.
    static std::map<std::string, std::shared_ptr<const nlohmann::json>> parsed;
    const std::string full = DataRoot() + "/" + relativePath;
    auto cached = parsed.find(full);
    if (cached == parsed.end()) {
        std::ifstream in(full);
        if (!in) throw DataError("data/" + relativePath + ": file is missing (looked in " + full + ")");
        try {
            cached =
                parsed.emplace(full, std::make_shared<const nlohmann::json>(nlohmann::json::parse(in))).first;
        } catch (const nlohmann::json::parse_error& e) {
            throw DataError("data/" + relativePath + ": not valid JSON: " + e.what());
        }
    }
    return DataReader(cached->second, cached->second.get(), "data/" + relativePath, "");
}

DataReader DataReader::FromJson(std::string fileName, nlohmann::json document) {
    auto owned = std::make_shared<const nlohmann::json>(std::move(document));
    const nlohmann::json* root = owned.get();
    return DataReader(std::move(owned), root, std::move(fileName), "");
}

std::string DataReader::Where(const std::string& key) const {
    return file_ + ": key '" + (path_.empty() ? key : path_ + "." + key) + "'";
}

void DataReader::Fail(const std::string& key, const std::string& problem) const {
    throw DataError(Where(key) + " " + problem);
}

bool DataReader::Has(const std::string& key) const {
    return node_->is_object() && node_->contains(key);
}

const nlohmann::json& DataReader::Require(const std::string& key) const {
    if (!node_->is_object()) Fail(key, "cannot be read: its parent is not an object");
    auto it = node_->find(key);
    if (it == node_->end()) Fail(key, "is missing");
    read_->insert(key);
    return *it;
}

int DataReader::Int(const std::string& key) const {
    int64_t v = Int64(key);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail(key, "is out of range");
    return static_cast<int>(v);
}

int64_t DataReader::Int64(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_number_integer()) Fail(key, "must be an integer");
    return v.get<int64_t>();
}

float DataReader::Float(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_number()) Fail(key, "must be a number");
    return v.get<float>();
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

int DataReader::IntOr(const std::string& key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}
float DataReader::FloatOr(const std::string& key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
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
    return DataReader(document_, &v, file_, path_.empty() ? key : path_ + "." + key);
}

std::vector<DataReader> DataReader::Array(const std::string& key) const {
    const auto& v = Require(key);
    if (!v.is_array()) Fail(key, "must be a list");
    return DataReader(document_, &v, file_, path_.empty() ? key : path_ + "." + key).Elements();
}

std::vector<DataReader> DataReader::Elements() const {
    std::vector<DataReader> out;
    if (!node_->is_array()) throw DataError(file_ + ": '" + path_ + "' must be a list");
    for (size_t i = 0; i < node_->size(); ++i)
        out.push_back(DataReader(document_, &(*node_)[i], file_, path_ + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<float> DataReader::Floats(const std::string& key) const {
    std::vector<float> out;
    for (const auto& e : Array(key)) {
        if (!e.node_->is_number()) throw DataError(e.file_ + ": key '" + e.path_ + "' must be a number");
        out.push_back(e.node_->get<float>());
    }
    return out;
}

std::vector<int> DataReader::Ints(const std::string& key) const {
    std::vector<int> out;
    for (const auto& e : Array(key)) {
        if (!e.node_->is_number_integer())
            throw DataError(e.file_ + ": key '" + e.path_ + "' must be an integer");
        out.push_back(e.node_->get<int>());
    }
    return out;
}

Vector2 DataReader::Vector2Value(const std::string& key) const {
    const auto v = Floats(key);
    if (v.size() != 2) Fail(key, "must be two numbers [x, y]");
    return Vector2(v[0], v[1]);
}

Vector3 DataReader::Vector3Value(const std::string& key) const {
    const auto v = Floats(key);
    if (v.size() != 3) Fail(key, "must be three numbers [x, y, z]");
    return Vector3(v[0], v[1], v[2]);
}

Color DataReader::ColorValue(const std::string& key) const {
    const auto v = Floats(key);
    if (v.size() != 3 && v.size() != 4) Fail(key, "must be [r, g, b] or [r, g, b, a], each from 0 to 1");
    return Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f);
}

void DataReader::WarnUnread() const {
    if (!node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it)
        if (!read_->count(it.key())) Log::Warning(Where(it.key()) + " is not known and was ignored");
}

}  // namespace engine
