/*
 * Defines a plain two-float value type whose small operations are constexpr and can run at compile
 * time, while the longer ones are only declared. Arithmetic returns new values, and the compound
 * operators are built on the binary ones, so each rule is written once. Two tolerances matter to
 * callers: equality is approximate, and very short vectors normalise to zero.
 */
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Declared const here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // Length below which a difference counts as equal and a vector is too short to normalise.
    static constexpr float kEpsilon = 0.00001f;

    // Enough for comparing lengths, and it avoids the square root that Magnitude pays for.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Zero when the magnitude is at most kEpsilon, so callers never divide by a tiny length.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // A t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    // Unsigned, in degrees [0, 180].
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when `to` is counter-clockwise from `from` (x right, y up).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1,5) and (3,2) give (1,2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // currentVelocity is both input and output: the caller keeps one per smoothed value and passes
    // it back on the next call.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float d) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& v) { return {v.x * d, v.y * d}; }
    // Does not test d; dividing by zero follows float rules and yields infinities or NaN, so
    // callers check lengths first.
    friend constexpr Vector2 operator/(const Vector2& v, float d) { return {v.x / d, v.y / d}; }
    constexpr Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
    constexpr Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    // Approximate: equal when the difference is shorter than kEpsilon.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // Compares squares to avoid a root. Such equality is not transitive: x values 0, 0.000006
        // and 0.000012 match their neighbours, but the first and last differ. A NaN component
        // makes the result false.
        return (a - b).SqrMagnitude() < kEpsilon * kEpsilon;
    }
};

// Being inline, these can be defined in a header that several source files include.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
