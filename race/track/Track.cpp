/*
 * Answers questions about what lies ahead on the slide and hands out places in the end area.
 * Boosters and ramps go through the same search, which compares node indices rather than
 * distances, and without a slide nothing is in range.
 */
#include "race/track/Track.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "race/track/Ramp.h"
#include "race/track/Slide.h"
#include "race/track/SpeedBooster.h"

namespace {

// Index into the list of the nearest element ahead within range, or -1.
template <class T>
int FindClosest(const std::vector<T*>& elements, int compareNodeIndex, int range) {
    int best = -1;
    int bestGap = std::numeric_limits<int>::max();
    for (size_t i = 0; i < elements.size(); ++i) {
        const int gap = elements[i]->ClosestNodeIndex() - compareNodeIndex;
        // Elements behind are skipped, while a gap of 0 or exactly `range` counts; on a tie the
        // earlier one stays. From node 100 with range 20, elements at 95, 112 and 108 give index
        // 2.
        if (gap < 0 || gap > range || gap >= bestGap) continue;
        best = static_cast<int>(i);
        bestGap = gap;
    }
    return best;
}

}  // namespace

void Track::Initialize() {
    if (!slide) return;
    if (!slide->HasNodes()) {
        engine::Log::Error("Slide " + slide->gameObject()->name + " nodes are null");
        return;
    }
    if (slide->Nodes().empty()) {
        engine::Log::Error("Slide " + slide->gameObject()->name + " node array is zero length");
        return;
    }
    // Reached only when the slide has nodes, so a failed check leaves the end area as it was.
    if (slideEndArea) slideEndArea->Reset();
}

engine::Vector3 Track::GetEndAreaNode(EndAreaLocation location) {
    return slideEndArea ? slideEndArea->GetNextFreePosition(location) : engine::Vector3::zero;
}

bool Track::IsSpeedBoosterInRange(int compareNodeIndex, int range) const {
    return slide && FindClosest(slide->SpeedBoosters(), compareNodeIndex, range) >= 0;
}

float Track::GetClosestSpeedBoosterHorizontalPosition(int compareNodeIndex, int range) const {
    if (!slide) return 0.0f;
    const int i = FindClosest(slide->SpeedBoosters(), compareNodeIndex, range);
    // 0 also means that nothing was found, so IsSpeedBoosterInRange has to tell the two cases
    // apart.
    return i >= 0 ? slide->SpeedBoosters()[i]->HorizontalPosition() : 0.0f;
}

bool Track::IsWaterRampInRange(int compareNodeIndex, int range) const {
    return slide && FindClosest(slide->Ramps(), compareNodeIndex, range) >= 0;
}

float Track::GetClosestWaterRampHorizontalPosition(int compareNodeIndex, int range) const {
    if (!slide) return 0.0f;
    const int i = FindClosest(slide->Ramps(), compareNodeIndex, range);
    return i >= 0 ? slide->Ramps()[i]->HorizontalPosition() : 0.0f;
}
