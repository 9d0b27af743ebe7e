#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Below this cosine of the x angle the y and z axes line up and only their sum is defined.
constexpr double kGimbalLockCosine = 1e-6;

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const auto result = static_cast<float>(wrapped);
    // A value just below 360 can round up to it in float.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double half = Mathf::Deg2Rad * 0.5;
    // Turns about z alone (every 2D body, every step) skip four library calls whose results
    // are known exactly: sin(+0) is +0 and cos(+0) is 1.
    const bool zOnly = x == 0.0f && y == 0.0f && !std::signbit(x) && !std::signbit(y);
    const double sx = zOnly ? 0.0 : std::sin(x * half), cx = zOnly ? 1.0 : std::cos(x * half);
    const double sy = zOnly ? 0.0 : std::sin(y * half), cy = zOnly ? 1.0 : std::cos(y * half);
    const double sz = std::sin(z * half), cz = std::cos(z * half);
    // Expanded product Y * X * Z.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 from = fromDirection.Normalized();
    const Vector3 to = toDirection.Normalized();
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return identity;
    const float cosine = Vector3::Dot(from, to);
    if (cosine >= 1.0f - kEqualDotEpsilon) return identity;
    if (cosine <= -1.0f + kEqualDotEpsilon) {
        // Opposite directions: any axis perpendicular to from will do.
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (from x to, 1 + from . to) normalised has half the angle between them.
    const Vector3 c = Vector3::Cross(from, to);
    return Quaternion(c.x, c.y, c.z, 1.0f + cosine).Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEqualDotEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const Quaternion end = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Sum(Scaled(a, 1.0f - t), Scaled(end, t)).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::EulerAngles() const {
    // Double precision keeps the near-gimbal-lock branch accurate.
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero;
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Entries of the rotation matrix Y * X * Z: m12 = -sin(x), m10 / m11 carry z, m02 / m22 carry y.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey;
    double ez;
    if (cosX > kGimbalLockCosine) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    const double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ex * toDegrees), WrapDegrees(ey * toDegrees), WrapDegrees(ez * toDegrees)};
}

}  // namespace engine
