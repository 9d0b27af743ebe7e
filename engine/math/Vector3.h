/*
 * Defines the three-float vector used for positions and directions, with small operations
 * constexpr in the struct and longer ones only declared. It converts to and from Vector2 without a
 * cast, which keeps x and y and loses z. As with Vector2, equality is approximate and very short
 * vectors normalise to zero, so code that needs exact comparison must compare the components
 * itself.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Left-handed: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // z keeps its default of 0 from the member initialiser.
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    // Implicit both ways, so 2D gameplay code can pass vectors straight to 3D APIs.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    // Drops z without notice, so a ground position such as (4,0,7) becomes (4,0). A trip through
    // Vector2 and back does not restore it.
    constexpr operator Vector2() const { return {x, y}; }

    // These constants can only be declared here, since the type is incomplete until the struct
    // ends.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    // Length below which a difference counts as equal and a vector is too short to normalise.
    static constexpr float kEpsilon = 0.00001f;

    // Prefer this to Magnitude when only comparing lengths, against a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Zero when the magnitude is at most kEpsilon, so callers never divide by a tiny length.
    Vector3 Normalized() const {
        // The length is computed once and used for both the test and the division.
        const float magnitude = Magnitude();
        return magnitude > kEpsilon ? *this / magnitude : zero;
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Order matters: swapping a and b flips the sign. Right (1,0,0) crossed with up (0,1,0)
        // gives forward (0,0,1), while parallel vectors give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping t keeps the result between a and b; use LerpUnclamped to go past either end.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // Each component moves by its own difference times t, so t = -0.5 from 2 to 6 gives 0.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // Unsigned, in degrees [0, 180].
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle with the sign of the rotation about axis (left-handed: clockwise seen from the axis tip).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        // Taken per component, so Min and Max of two points give the opposite corners of the box
        // that encloses them.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // The caller must keep currentVelocity between calls, as it is read and rewritten each time.
    // Resetting it to zero makes the motion start again from rest.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(const Vector3& v, float d) { return {v.x * d, v.y * d, v.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& v) { return {v.x * d, v.y * d, v.z * d}; }
    // d is not checked. Zero yields infinities or NaN, which then spread through later arithmetic,
    // so test the length before dividing by it.
    friend constexpr Vector3 operator/(const Vector3& v, float d) { return {v.x / d, v.y / d, v.z / d}; }
    // The compound operators go through the binary ones, so a change to those carries over here.
    constexpr Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    constexpr Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }

    // Approximate: equal when the difference is shorter than kEpsilon.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        // Squares both sides to avoid the root. Because close values count as equal, this relation
        // is not transitive and is unsuitable as a basis for hashing.
        return (a - b).SqrMagnitude() < kEpsilon * kEpsilon;
    }
};

// Defined after the struct, where the type is complete and constexpr is allowed; inline permits
// inclusion in many source files.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

}  // namespace engine
