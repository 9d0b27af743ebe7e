#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "race/track/PathNode.h"

namespace engine {
class DataReader;
}

// A track as its generated data file holds it: the slide path, its elements
// and the finish places. Loading checks what the race relies on.
struct TrackData {
    struct Element {
        int pathIndex = 0;
        float horizontalPosition = 0.0f;
    };

    std::string name;
    std::vector<PathNode> nodes;
    std::vector<float> nodeDistances;
    std::vector<Element> speedBoosters;
    std::vector<Element> ramps;
    std::vector<engine::Vector3> leftPlaces, centerPlaces, rightPlaces;

    static constexpr float kMinimumLength = 10.0f;

    static TrackData Load(const engine::DataReader& reader);
    static TrackData LoadFile(const std::string& relativePath);
};

// Editor values every speed booster shares, from the track catalogue.
struct SpeedBoosterTemplate {
    engine::Vector3 triggerSize{2.6f, 1.4f, 3.0f};
    float zRotationMultiplier = 1.0f;
    engine::AnimationCurve rotationOffsetCurve;

    static SpeedBoosterTemplate Load(const engine::DataReader& reader);
};
