#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"

namespace engine {
class DataReader;
}

// Editor curves in data files: a list of keys, each [time, value, inTangent, outTangent].
class TrackCurves {
  public:
    TrackCurves() = delete;
    static engine::AnimationCurve Read(const engine::DataReader& reader, const std::string& key);
};
