/*
 * Turns a list of four-number keys in a data file into an animation curve, and fails on an empty
 * list, a malformed key or a repeated time.
 */
#include "race/track/TrackCurves.h"

#include "engine/storage/DataReader.h"

engine::AnimationCurve TrackCurves::Read(const engine::DataReader& reader, const std::string& key) {
    engine::AnimationCurve curve;
    const auto keys = reader.Array(key);
    if (keys.empty()) reader.Fail(key, "needs at least one key");
    for (const engine::DataReader& entry : keys) {
        if (!entry.Json().is_array() || entry.Json().size() != 4)
            reader.Fail(key, "keys must be [time, value, inTangent, outTangent]");
        std::vector<float> k;
        for (const engine::DataReader& number : entry.Elements())
            k.push_back(number.AsFloat());
        // A negative result means the curve refused the key because its time is already taken.
        if (curve.AddKey(engine::Keyframe(k[0], k[1], k[2], k[3])) < 0)
            reader.Fail(key, "two keys share a time");
    }
    return curve;
}
