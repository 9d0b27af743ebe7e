#include "race/track/TrackCurves.h"

#include "engine/storage/DataReader.h"

engine::AnimationCurve TrackCurves::Read(const engine::DataReader& reader, const std::string& key) {
    engine::AnimationCurve curve;
    const auto keys = reader.Array(key);
    if (keys.empty()) reader.Fail(key, "needs at least one key");
    for (const engine::DataReader& entry : keys) {
        const auto& json = entry.Json();
        if (!json.is_array() || json.size() != 4)
            reader.Fail(key, "keys must be [time, value, inTangent, outTangent]");
        for (const auto& number : json)
            if (!number.is_number()) reader.Fail(key, "keys must be numbers");
        if (curve.AddKey(engine::Keyframe(json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
                                          json[3].get<float>())) < 0)
            reader.Fail(key, "two keys share a time");
    }
    return curve;
}
