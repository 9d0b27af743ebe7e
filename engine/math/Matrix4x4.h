#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Column vectors (M * p), stored column-major so m can go straight to OpenGL.
struct Matrix4x4 {
    // Element (row, col) is m[col * 4 + row].
    float m[16] = {};

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // OpenGL clip convention for a right-handed view space: the camera looks down -z, and view depths
    // -zNear .. -zFar map to NDC z -1 .. +1. Vertical field of view in degrees. A camera in the
    // left-handed world (+z forward) needs a view matrix that flips z before this.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    // Full projective transform, divided by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Faster, for affine matrices: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Direction: rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    float Determinant() const;
    // General inverse; the zero matrix when the determinant is exactly 0.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace engine
