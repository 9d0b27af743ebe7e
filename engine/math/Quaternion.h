#pragma once

#include <cmath>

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
    // LookRotation times some positive factor, for a caller that turns it further and normalises the
    // product once: the axes scale from two independent roots and the basis needs no root of its own.
    static Quaternion ScaledLookRotation(const Vector3& forward, const Vector3& upwards);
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

    // q * Vector3::up without the products by zero (a zero result may differ in sign).
    constexpr Vector3 Up() const {
        const float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
        return {x * y2 - w * z2, 1.0f - (x * x2 + z * z2), y * z2 + w * x2};
    }

    // Approximate, and q equals -q (both are the same rotation).
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float dot = Dot(a, b);
        return (dot < 0.0f ? -dot : dot) > 1.0f - kEqualDotEpsilon;
    }

  private:
    static constexpr float kEqualDotEpsilon = 0.000001f;
    // Above this cosine of the half angle, Slerp's sine weights lose precision; plain lerp is exact enough.
    static constexpr float kSlerpLinearThreshold = 0.9995f;
    // Down to this cosine (about 52 degrees of turn) Slerp's weights come from short power series.
    static constexpr float kSlerpSeriesThreshold = 0.9f;

    static constexpr Quaternion Scaled(const Quaternion& q, float s) {
        return {q.x * s, q.y * s, q.z * s, q.w * s};
    }
    static constexpr Quaternion Sum(const Quaternion& a, const Quaternion& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
    static Vector3 UnitOrZero(const Vector3& v);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// The small functions below run for every racer every frame; defined here so they inline and keep
// their values in registers. Same operations in the same order as out of line, so the same bits.

inline Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float magnitude = axis.Magnitude();
    if (magnitude == 0.0f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const Vector3 v = axis * (std::sin(half) / magnitude);
    return {v.x, v.y, v.z, std::cos(half)};
}

inline Quaternion Quaternion::Normalized() const {
    const float magnitude = std::sqrt(Dot(*this, *this));
    if (magnitude < Mathf::Epsilon) return identity;
    return Scaled(*this, 1.0f / magnitude);
}

// Unit length, or zero when too short to tell a direction; one division instead of three.
inline Vector3 Quaternion::UnitOrZero(const Vector3& v) {
    const float magnitude = v.Magnitude();
    return magnitude > Vector3::kEpsilon ? v * (1.0f / magnitude) : Vector3::zero;
}

// Rotation whose matrix columns are the orthonormal axes right, up, forward.
inline Quaternion Quaternion::FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest component to stay accurate for every rotation.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f, k = 1.0f / s;
        q = {(m21 - m12) * k, (m02 - m20) * k, (m10 - m01) * k, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f, k = 1.0f / s;
        q = {0.25f * s, (m01 + m10) * k, (m02 + m20) * k, (m21 - m12) * k};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f, k = 1.0f / s;
        q = {(m01 + m10) * k, 0.25f * s, (m12 + m21) * k, (m02 - m20) * k};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f, k = 1.0f / s;
        q = {(m02 + m20) * k, (m12 + m21) * k, 0.25f * s, (m10 - m01) * k};
    }
    return q.Normalized();
}

inline Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = UnitOrZero(forward);
    if (f.SqrMagnitude() == 0.0f) return identity;
    const Vector3 r = UnitOrZero(Vector3::Cross(upwards, f));
    if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    return FromBasis(r, Vector3::Cross(f, r), f);
}

inline Quaternion Quaternion::ScaledLookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 r = Vector3::Cross(upwards, forward);
    const float forwardLength = forward.Magnitude(), rightLength = r.Magnitude();
    // Too short to tell a direction, or no sideways axis: the full function knows those cases.
    if (!(forwardLength > Vector3::kEpsilon) || !(rightLength > Vector3::kEpsilon * forwardLength))
        return LookRotation(forward, upwards);
    // r and cross(forward, r) are forwardLength and forwardLength * rightLength long.
    const float u = 1.0f / (forwardLength * rightLength), f = rightLength * u, s = forwardLength * u;
    const Vector3 up = Vector3::Cross(forward, r);
    const float m00 = r.x * s, m10 = r.y * s, m20 = r.z * s;
    const float m01 = up.x * u, m11 = up.y * u, m21 = up.z * u;
    const float m02 = forward.x * f, m12 = forward.y * f, m22 = forward.z * f;
    const float trace = m00 + m11 + m22;
    // FromBasis's components before its division by their common root.
    if (trace > 0.0f) return {m21 - m12, m02 - m20, m10 - m01, 1.0f + trace};
    if (m00 > m11 && m00 > m22) return {1.0f + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12};
    if (m11 > m22) return {m01 + m10, 1.0f + m11 - m00 - m22, m12 + m21, m02 - m20};
    return {m02 + m20, m12 + m21, 1.0f + m22 - m00 - m11, m10 - m01};
}

inline Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion end = b;
    if (cosine < 0.0f) {
        end = Scaled(b, -1.0f);
        cosine = -cosine;
    }
    float weightA = 1.0f - t;
    float weightB = t;
    if (cosine < kSlerpLinearThreshold) {
        if (cosine >= kSlerpSeriesThreshold && t >= 0.0f && t <= 1.0f) {
            // Frame-to-frame turns are small: power series in the squared angle need no arccosine,
            // sine or cosine, and are more accurate than sqrt(1 - cosine^2) so close to 1. 1 - cosine
            // is exact here; dropped terms stay below 3e-7.
            const float x = 1.0f - cosine;
            const float squared = x * (2.0f + x * (1.0f / 3.0f + x * (4.0f / 45.0f + x * (1.0f / 35.0f))));
            const float along = t * t * squared;
            // sin(sqrt(v)) / sqrt(v), its inverse and cos(sqrt(v)): no division waits on the series.
            const auto sinc = [](float v) {
                return 1.0f - v * (1.0f / 6.0f - v * (1.0f / 120.0f - v * (1.0f / 5040.0f)));
            };
            const auto inverseSinc = [](float v) {
                return 1.0f + v * (1.0f / 6.0f +
                                   v * (7.0f / 360.0f + v * (31.0f / 15120.0f + v * (127.0f / 604800.0f))));
            };
            const auto cosOfRoot = [](float v) {
                return 1.0f - v * (0.5f - v * (1.0f / 24.0f - v * (1.0f / 720.0f)));
            };
            weightB = t * sinc(along) * inverseSinc(squared);
            weightA = cosOfRoot(along) - cosine * weightB;
        } else {
            // sin((1 - t) theta) = sin theta cos(t theta) - cos theta sin(t theta): one sine and cosine
            // of t theta give both weights.
            const float theta = std::acos(cosine);
            const float sine = std::sqrt(1.0f - cosine * cosine);
            const float along = t * theta;
            const float sa = std::sin(along), ca = std::cos(along);
            weightB = sa / sine;
            weightA = ca - cosine * weightB;
        }
    }
    const Quaternion q = Sum(Scaled(a, weightA), Scaled(end, weightB));
    // The weights of unit ends keep the result within a few ten-thousandths of unit length: there one
    // Newton step for 1 / sqrt is as exact as the root and its division, and much shorter.
    const float squaredLength = Dot(q, q);
    if (Mathf::Abs(squaredLength - 1.0f) < 3e-4f) return Scaled(q, 1.5f - 0.5f * squaredLength);
    return q.Normalized();
}

inline Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
