/*
 * Turns a track's data into a checked TrackData, and the shared booster values into a
 * SpeedBoosterTemplate. Load reads the nodes and their distances first, because the ranges for
 * boosters and ramps depend on the node count, and then reads the finish places. LoadFile puts a
 * cache in front of Load, keyed by path. Bad values are reported through the reader's Fail, and
 * the code after each check relies on Fail not returning.
 */
#include "race/track/TrackData.h"

#include <map>

#include <string>

#include "engine/core/Context.h"
#include "engine/storage/DataReader.h"
#include "race/track/TrackCurves.h"

namespace {

// Takes three consecutive numbers starting at `at`. A node's six values are split by calling this
// with 0 and then 3, and the second call needs indices 3, 4 and 5 to exist.
engine::Vector3 Point(const engine::DataReader& owner, const std::string& key, const std::vector<float>& v,
                      size_t at) {
    if (v.size() < at + 3) owner.Fail(key, "needs three numbers");
    return {v[at], v[at + 1], v[at + 2]};
}

std::vector<engine::Vector3> Places(const engine::DataReader& area, const std::string& key) {
    std::vector<engine::Vector3> out;
    for (const engine::DataReader& place : area.Array(key)) {
        if (!place.Json().is_array()) area.Fail(key, "places must be [x, y, z]");
        std::vector<float> v;
        for (const engine::DataReader& n : place.Elements())
            v.push_back(n.AsFloat());
        if (v.size() != 3) area.Fail(key, "places must be [x, y, z]");
        out.push_back(Point(area, key, v, 0));
    }
    return out;
}

// The limit is symmetric and inclusive indices stop at nodeCount - 1: with 3 nodes and a limit of
// 0.7, pathIndex may be 0 to 2 and horizontalPosition -0.7 to 0.7.
std::vector<TrackData::Element> Elements(const engine::DataReader& reader, const std::string& key,
                                         int nodeCount, float limit) {
    std::vector<TrackData::Element> out;
    for (const engine::DataReader& entry : reader.Array(key)) {
        TrackData::Element e{entry.Int("pathIndex", 0, nodeCount - 1),
                             entry.Float("horizontalPosition", -limit, limit)};
        entry.WarnUnread();
        out.push_back(e);
    }
    return out;
}

}  // namespace

TrackData TrackData::Load(const engine::DataReader& reader) {
    TrackData data;
    data.name = reader.Name("name");
    // The result is dropped because TrackData has no field for it.
    reader.Float("spacing", 0.01f, 100.0f);
    for (const engine::DataReader& node : reader.Array("nodes")) {
        if (!node.Json().is_array()) reader.Fail("nodes", "nodes must be [px, py, pz, nx, ny, nz]");
        std::vector<float> v;
        for (const engine::DataReader& n : node.Elements())
            v.push_back(n.AsFloat());
        if (v.size() != 6) reader.Fail("nodes", "nodes must be [px, py, pz, nx, ny, nz]");
        data.nodes.emplace_back(Point(reader, "nodes", v, 0), Point(reader, "nodes", v, 3));
    }
    data.nodeDistances = reader.Floats("nodeDistances", 0.0f, engine::DataReader::kFloatLimit);
    if (data.nodes.size() < 3) reader.Fail("nodes", "a slide needs at least three nodes");
    if (data.nodeDistances.size() != data.nodes.size())
        reader.Fail("nodeDistances", "needs one entry per node");
    // Equal neighbours are accepted: 0, 5, 5 passes, while 0, 5, 4 fails at entry 2. The size
    // checks above guarantee at least three entries, so front() and back() below are valid.
    for (size_t i = 1; i < data.nodeDistances.size(); ++i)
        if (data.nodeDistances[i] < data.nodeDistances[i - 1])
            reader.Fail("nodeDistances", "must not decrease (entry " + std::to_string(i) + ")");
    // A slide of no length has a finish nobody can reach.
    if (data.nodeDistances.back() - data.nodeDistances.front() < kMinimumLength)
        reader.Fail("nodeDistances", "must span at least " +
                                         std::to_string(static_cast<int>(kMinimumLength)) +
                                         " from the first node to the last");
    const int count = static_cast<int>(data.nodes.size());
    // The 0.7 matches the horizontal range SpeedBooster uses when it places itself at random.
    data.speedBoosters = Elements(reader, "speedBoosters", count, 0.7f);
    data.ramps = Elements(reader, "ramps", count, 0.9f);
    const engine::DataReader area = reader.Object("endArea");
    data.leftPlaces = Places(area, "left");
    data.centerPlaces = Places(area, "center");
    data.rightPlaces = Places(area, "right");
    area.WarnUnread();
    reader.WarnUnread();
    return data;
}

// Returns a copy, so a caller may change its track without touching the cached one. A file edited
// after its first load is not read again while the cache lives.
TrackData TrackData::LoadFile(const std::string& relativePath) {
    // Every race rebuilds its track scene; its thousands of nodes are read and checked once a run.
    struct Loaded {
        std::map<std::string, TrackData> byPath;
    };
    std::map<std::string, TrackData>& loaded = engine::Current<Loaded>().byPath;
    // The data root is part of the key, so the same relative path under another root gets its own
    // entry.
    const std::string key = engine::DataReader::DataRoot() + "/" + relativePath;
    auto it = loaded.find(key);
    if (it == loaded.end()) it = loaded.emplace(key, Load(engine::DataReader::Open(relativePath))).first;
    return it->second;
}

SpeedBoosterTemplate SpeedBoosterTemplate::Load(const engine::DataReader& reader) {
    SpeedBoosterTemplate t;
    const std::vector<float> trigger = reader.Floats("trigger", 0.01f, 100.0f);
    if (trigger.size() != 3) reader.Fail("trigger", "must be [x, y, z], each from 0.01 to 100");
    t.triggerSize = engine::Vector3(trigger[0], trigger[1], trigger[2]);
    t.zRotationMultiplier = reader.Float("zRotationMultiplier", -100.0f, 100.0f);
    t.rotationOffsetCurve = TrackCurves::Read(reader, "rotationOffsetCurve");
    reader.WarnUnread();
    return t;
}
