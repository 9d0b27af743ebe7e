#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// A marked place in a location's scene: where a path passes and which way it faces there.
struct ScenePoint {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
};
