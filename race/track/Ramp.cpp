/*
 * Poses a ramp on the tube floor from its node and horizontal position.
 */
#include "race/track/Ramp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"

namespace {
constexpr float kLift = 2.3f;
}

void Ramp::PlaceOnSlide(const Slide& slide) {
    Slide::TubePlace place;
    // PlaceOnTube clamps pathIndex in place, so the stored node may change here; without a path
    // the old pose stays.
    if (!slide.PlaceOnTube(pathIndex, horizontalPosition, kLift, place)) return;
    transform().SetPosition(place.position);
    transform().SetRotation(engine::Quaternion::LookRotation(place.forward, place.up) *
                            engine::Quaternion::Euler(270.0f, 270.0f, 180.0f));
}
