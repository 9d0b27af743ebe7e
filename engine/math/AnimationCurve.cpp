/*
 * Builds and samples a keyframe curve. Every change to the keys goes through AddKey or RemoveKey,
 * which keep them sorted by time and then call KeepEnds to refresh the cached ends. Evaluate
 * answers from those ends first, so Interpolate runs only for times strictly between two keys and
 * can count on having at least two.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    // Adding one by one sorts the keys; of two with the same time, the first listed stays.
    for (const Keyframe& key : keys)
        AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope below.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // With both tangents equal to the slope, the cubic collapses to a line: from (0, 0) to (2, 4)
    // the slope is 2, and time 1 gives 0.5 + 2 - 0.5 = 2.
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Interpolate(float time) const {
    // The time lies strictly inside the keys: the segment ends at the first key past it. Curves
    // have a handful of keys, where a walk from the front beats a binary search.
    const Keyframe* next = keys_.data() + 1;
    const Keyframe* const back = keys_.data() + keys_.size() - 1;
    // A time exactly on a key moves on to the segment that starts there, where s is 0 and the
    // result is that key's value.
    while (next < back && !(time < next->time))
        ++next;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // A step holds the left value until the next key's time. Returning early also avoids infinity
    // times zero, which would be NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float h = k1.time - k0.time;
    const float s = (time - k0.time) / h;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit time; the basis runs over [0, 1], hence the factor h.
    return h00 * k0.value + h10 * h * k0.outTangent + h01 * k1.value + h11 * h * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // NaN compares false with everything and would break the sorted order the search relies on.
    if (std::isnan(key.time)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    // Taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    KeepEnds();
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    // An index out of range is ignored.
    if (index < 0 || index >= Length()) return;
    keys_.erase(keys_.begin() + index);
    KeepEnds();
}

void AnimationCurve::KeepEnds() {
    if (keys_.empty()) {
        // With the end at minus infinity, any ordinary time counts as past it and Evaluate returns
        // 0.
        end_ = kNoEnd;
        start_ = kNoStart;
        return;
    }
    start_ = {keys_.front().time, keys_.front().value};
    end_ = {keys_.back().time, keys_.back().value};
}

}  // namespace engine
