/*
 * Rerolls where a track element sits on the slide, then has its own PlaceOnSlide move it there.
 */
#include "race/track/SlideElement.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "race/track/Track.h"

void SlideElement::RememberOriginal() {
    // Recording once makes repeated rerolls vary around the first node instead of drifting.
    if (isOriginalPathIndexStored) return;
    originalPathIndex = pathIndex;
    isOriginalPathIndexStored = true;
}

void SlideElement::Randomize(float horizontalMin, float horizontalMax, int pathIndexVariation,
                             bool overrideHorizontalOnly) {
    RememberOriginal();
    horizontalPosition = engine::Random::Range(horizontalMin, horizontalMax);
    // From node 3, a draw of -7 gives -4, which is raised to 0.
    if (!overrideHorizontalOnly)
        pathIndex = engine::Mathf::Max(
            0, originalPathIndex + engine::Random::Range(-pathIndexVariation, pathIndexVariation));
    PlaceOnTrack();
}

void SlideElement::PlaceOnTrack() {
    Track* track = engine::FindObjectOfType<Track>();
    // Without a track or slide the new values are kept but nothing moves.
    if (!track || !track->Slide()) return;
    PlaceOnSlide(*track->Slide());
}
