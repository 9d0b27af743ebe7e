#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. With the left-handed axes a positive angle turns clockwise as seen from
// the tip of the axis: Euler(0, 90, 0) turns forward into right.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Default is the identity rather than the (invalid) zero quaternion.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Degrees. Rotates about z first, then x, then y: Euler(x, y, z) == Y(y) * X(x) * Z(z).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Degrees about axis (which need not be unit length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Maps +z onto forward and keeps +y as close to upwards as possible. Identity for a zero forward;
    // when forward is parallel to upwards, the shortest rotation from +z is used instead.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    // The conjugate, which is the inverse for the unit quaternions used as rotations.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations; 0 for rotations that compare equal.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // These take the shorter way round and return unit quaternions.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Degrees, each in [0, 360). At x = +-90 (gimbal lock) the z angle is reported as 0.
    Vector3 EulerAngles() const;
    // Identity when the quaternion has zero length.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Inline: racers, boxes and bodies turn vectors many times a step.
    friend constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
        const float x2 = rotation.x * 2.0f, y2 = rotation.y * 2.0f, z2 = rotation.z * 2.0f;
        const float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
        const float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
        const float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
        return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
                (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
    }

    // Approximate, and q equals -q (both are the same rotation).
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float dot = Dot(a, b);
        return (dot < 0.0f ? -dot : dot) > 1.0f - kEqualDotEpsilon;
    }

  private:
    static constexpr float kEqualDotEpsilon = 0.000001f;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
