#include "race/track/Ramp.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"

namespace {
constexpr float kLift = 2.3f;
}

void Ramp::Awake() {
    RememberOriginal();
}

void Ramp::RememberOriginal() {
    if (isOriginalPathIndexStored) return;
    originalPathIndex = pathIndex;
    isOriginalPathIndexStored = true;
}

void Ramp::SetRandomRampPositionAndHorizontal(bool overrideHorizontalOnly) {
    RememberOriginal();
    horizontalPosition = engine::Random::Range(horizontalPositionMin, horizontalPositionMax);
    // Shifts are measured from the authored node every time, so repeated races never drift.
    if (!overrideHorizontalOnly)
        pathIndex = engine::Mathf::Max(
            0, originalPathIndex + engine::Random::Range(-pathIndexVariation, pathIndexVariation));
    PlaceOnTrack();
}

void Ramp::PlaceOnTrack() {
    Track* track = engine::FindObjectOfType<Track>();
    if (!track || !track->Slide()) return;
    PlaceOnSlide(*track->Slide());
}

void Ramp::PlaceOnSlide(const Slide& slide) {
    Slide::TubePlace place;
    if (!slide.PlaceOnTube(pathIndex, horizontalPosition, kLift, place)) return;
    transform().SetPosition(place.position);
    transform().SetRotation(engine::Quaternion::LookRotation(place.forward, place.up) *
                            engine::Quaternion::Euler(270.0f, 270.0f, 180.0f));
}
