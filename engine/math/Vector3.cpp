/*
 * Holds the longer three-component vector operations: stepping, clamping, angles, projection,
 * reflection and damping. They share one pattern: compute a squared length, deal with the
 * degenerate case, then divide. The functions keep no state; SmoothDamp carries its velocity
 * through a reference the caller owns.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {
// Below this product of squared lengths the angle is meaningless; report 0 instead of NaN.
constexpr float kAngleEpsilonSqr = 1e-15f;
}  // namespace

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The zero test keeps the division below from seeing a zero length. A negative step never
    // counts as arrival, so it moves current away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqrMagnitude = vector.SqrMagnitude();
    if (sqrMagnitude > maxLength * maxLength) return vector / Mathf::Sqrt(sqrMagnitude) * maxLength;
    return vector;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kAngleEpsilonSqr) return 0.0f;
    // Rounding may leave the ratio slightly outside -1 to 1, where the arc cosine is NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The cross product gives the turning direction and axis picks its sign. From (0,0,1) to
    // (1,0,0) the cross is (0,1,0), so with axis up the angle is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqrMagnitude = onNormal.SqrMagnitude();
    if (sqrMagnitude < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be unit length: (3,4,0) onto (2,0,0)
    // gives 6 / 4 = 1.5, hence (3,0,0).
    return onNormal * (Dot(vector, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float sqrMagnitude = planeNormal.SqrMagnitude();
    // A normal too short to define a plane removes nothing, so the input comes back unchanged,
    // whereas Project returns zero.
    if (sqrMagnitude < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMagnitude);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // Needs a unit normal; a longer one scales the correction by its squared length.
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
    // Same spring as Mathf::SmoothDamp, with the speed limit and overshoot test on the whole vector.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.SqrMagnitude();
    // Shortens the whole offset, not each component, so a speed limit does not bend the direction
    // of travel.
    if (sqrChange > maxChange * maxChange) change = change / Mathf::Sqrt(sqrChange) * maxChange;
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // Uses the velocity from before this step, which temp also used, so temp must be computed
    // first.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    // Tests whether output has passed target along the line from current; if so, it lands exactly
    // there and the velocity is cleared to prevent a swing back.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
