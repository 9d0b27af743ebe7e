/*
 * Holds the two-component vector operations that need more than a one-line body. Most work on
 * squared lengths first and take a root only once a length is known to be needed and non-zero.
 * Nothing is kept between calls except the velocity that SmoothDamp's caller passes back in.
 */
#include "engine/math/Vector2.h"

namespace engine {

namespace {
// Below this product of squared lengths the angle is meaningless; report 0 instead of NaN.
constexpr float kAngleEpsilonSqr = 1e-15f;
}  // namespace

Vector2 Vector2::Normalized() const {
    const float magnitude = Magnitude();
    return magnitude > kEpsilon ? *this / magnitude : zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The zero test comes first so that the division below never sees a zero length, even with a
    // negative step. A negative step skips the arrival test and moves away from the target. From
    // (0,0) to (3,4) with step 2, the result is (1.2, 1.6).
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    const float sqrMagnitude = vector.SqrMagnitude();
    // A squared length above a square is above zero, so a zero vector never reaches this division.
    if (sqrMagnitude > maxLength * maxLength) return vector / Mathf::Sqrt(sqrMagnitude) * maxLength;
    return vector;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kAngleEpsilonSqr) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, and the arc cosine of that
    // would be NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Mirrors correctly only when inNormal has length 1. Direction (1,-1) on normal (0,1) has dot
    // -1, so (0,2) is added and the result is (1,1).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
    // Same spring as Mathf::SmoothDamp, with the speed limit and overshoot test on the whole vector.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.SqrMagnitude();
    // With the default infinite maxSpeed this test is false, so the change is left whole.
    if (sqrChange > maxChange * maxChange) change = change / Mathf::Sqrt(sqrChange) * maxChange;
    const Vector2 clampedTarget = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = clampedTarget + (change + temp) * decay;

    // A positive dot means output lies beyond target as seen from current, so it snaps there and
    // stops.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
