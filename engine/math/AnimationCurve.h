#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes in value per unit of time. An infinite tangent makes its segment a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

// Cubic Hermite curve through keyframes, held at the end values outside the key range.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys may come in any order; a key at an already used time is dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line; a single key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 with no keys, the key's value with one.
    float Evaluate(float time) const {
        if (keys_.empty()) return 0.0f;
        // Written as !(a > b) so that a NaN time takes the first key instead of a missing segment.
        if (!(time > keys_.front().time)) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        return Interpolate(time);
    }

    // Index of the new key, or -1 (and nothing added) if a key already has this time or it is NaN.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

  private:
    // Between the first key and the last.
    float Interpolate(float time) const;

    std::vector<Keyframe> keys_;  // sorted by time, times distinct
};

}  // namespace engine
