#pragma once

#include <initializer_list>
#include <limits>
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
        // The ends are kept beside the keys, so a time outside them reads no key. At or past the last
        // key is asked first: a single key holds both ends alike, and with no keys nothing reaches
        // the segments (the held ends then answer 0 for any time).
        if (time >= end_.time) return end_.value;
        // Written as !(a > b) so that a NaN time takes the first key instead of a missing segment.
        if (!(time > start_.time)) return start_.value;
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
    void KeepEnds();

    struct End {
        float time;
        float value;
    };
    // First, so that a time past the end reads only these eight bytes of the curve.
    static constexpr End kNoEnd{-std::numeric_limits<float>::infinity(), 0.0f};
    static constexpr End kNoStart{std::numeric_limits<float>::infinity(), 0.0f};
    End end_ = kNoEnd;
    End start_ = kNoStart;
    std::vector<Keyframe> keys_;  // sorted by time, times distinct
};

}  // namespace engine
