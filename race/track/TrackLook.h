#pragma once

#include "engine/math/Color.h"

namespace engine {
class DataReader;
}

// The palette of one track's scenery: every colour its slide, water, ground,
// palms, pools and finish gate are drawn in.
struct TrackLook {
    engine::Color sky{0.55f, 0.8f, 0.98f};
    engine::Color slideRim{0.97f, 0.97f, 1.0f};
    engine::Color slideOutside{1.0f, 0.55f, 0.2f};
    engine::Color water{0.35f, 0.69f, 0.98f};
    engine::Color supports{0.95f, 0.95f, 0.95f};
    engine::Color grass{0.45f, 0.78f, 0.4f};
    engine::Color deck{0.93f, 0.86f, 0.7f};
    engine::Color palmTrunk{0.6f, 0.42f, 0.25f};
    engine::Color palmLeaves{0.2f, 0.65f, 0.25f};
    engine::Color poolWater{0.25f, 0.75f, 0.95f};
    engine::Color accent{1.0f, 0.35f, 0.45f};
    engine::Color ramp{0.1f, 0.85f, 0.95f};
    engine::Color booster{1.0f, 0.8f, 0.1f};
    int palmsEvery = 14;  // slide nodes between palms

    // Every key is required, so a track's palette is never half the default's.
    static TrackLook Read(const engine::DataReader& look);
};
