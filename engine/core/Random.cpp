#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr std::uint32_t kValueBits = 23;
constexpr float kValueMax = float((1u << kValueBits) - 1u);
}  // namespace

void Random::InitState(std::uint32_t seed) {
    S().state = SeededState(seed);
}

void Random::SetState(const State& state) {
    S().state = (state == State{0, 0, 0, 0}) ? SeededState(kDefaultSeed) : state;
}

std::uint32_t Random::NextUInt() {
    // Marsaglia's xorshift128.
    State& state = S().state;
    std::uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    const bool ascending = minInclusive < maxExclusive;
    const std::int64_t low = ascending ? minInclusive : maxExclusive;
    const std::int64_t high = ascending ? maxExclusive : minInclusive;
    const auto span = static_cast<std::uint64_t>(high - low);
    // Multiply-shift instead of modulo: same tiny bias, no division.
    const auto offset = static_cast<std::int64_t>((std::uint64_t(NextUInt()) * span) >> 32);
    return static_cast<int>(ascending ? low + offset : high - offset);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // This form hits both ends exactly at t = 0 and t = 1; the clamp catches rounding in between.
    const float value = (1.0f - t) * minInclusive + t * maxInclusive;
    return minInclusive < maxInclusive ? Mathf::Clamp(value, minInclusive, maxInclusive)
                                       : Mathf::Clamp(value, maxInclusive, minInclusive);
}

float Random::Value() {
    // Dividing (not multiplying by the reciprocal) makes the largest draw exactly 1.0.
    return float(NextUInt() >> (32u - kValueBits)) / kValueMax;
}

Vector2 Random::InsideUnitCircle() {
    // Rejection sampling rather than sin/cos, which are not bit-identical across libraries.
    while (true) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float sqrMagnitude = p.SqrMagnitude();
        // Very short vectors would lose direction precision when normalised.
        if (sqrMagnitude <= 1.0f && sqrMagnitude > 1e-6f) return p / Mathf::Sqrt(sqrMagnitude);
    }
}

}  // namespace engine
