/*
 * Builds, applies and inverts 4x4 transforms for column vectors. TRS and Perspective write matrix
 * entries directly, and the Multiply functions apply a matrix to a point or direction. Determinant
 * and Inverse both start from ComputeMinors and DeterminantOf, so the two share one expansion in
 * double and round to float only at the end. Nothing here changes its operands: each result is a
 * new value.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Each rotated unit axis, stretched by its own scale, is where that local axis lands, so it
    // becomes one column of the matrix.
    const Vector3 right = rotation * Vector3::right * scale.x;
    const Vector3 up = rotation * Vector3::up * scale.y;
    const Vector3 forward = rotation * Vector3::forward * scale.z;
    // Storage is column-major, so each group of four values here is a column, not a row; position
    // fills column 3, which MultiplyPoint3x4 adds unscaled.
    return {{right.x, right.y, right.z, 0.0f, up.x, up.y, up.z, 0.0f, forward.x, forward.y, forward.z, 0.0f,
             position.x, position.y, position.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    // Negative when zNear < zFar. The two must differ, since both depth terms divide by it.
    const float depth = zNear - zFar;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    result(2, 2) = (zFar + zNear) / depth;
    // With zNear 1 and zFar 3 the row is (-2, -3): z = -1 gives -1 / 1 = -1, and z = -3 gives 3 /
    // 3 = 1.
    result(2, 3) = 2.0f * zFar * zNear / depth;
    // Makes w equal to -z, so the divide in MultiplyPoint shrinks distant points.
    result(3, 2) = -1.0f;
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector3 p = MultiplyPoint3x4(point);
    const Matrix4x4& a = *this;
    // Stays 1 for an affine matrix such as one from TRS, where the divide changes nothing.
    const float w = a(3, 0) * point.x + a(3, 1) * point.y + a(3, 2) * point.z + a(3, 3);
    return p / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * point.x + a(0, 1) * point.y + a(0, 2) * point.z + a(0, 3),
            a(1, 0) * point.x + a(1, 1) * point.y + a(1, 2) * point.z + a(1, 3),
            a(2, 0) * point.x + a(2, 1) * point.y + a(2, 2) * point.z + a(2, 3)};
}

// Leaves out column 3, so position has no effect, but the result keeps the scale and is not
// renormalised.
Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * vector.x + a(0, 1) * vector.y + a(0, 2) * vector.z,
            a(1, 0) * vector.x + a(1, 1) * vector.y + a(1, 2) * vector.z,
            a(2, 0) * vector.x + a(2, 1) * vector.y + a(2, 2) * vector.z};
}

namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse
// (Laplace expansion along the row pairs). Double precision keeps near-singular inverses usable.
struct Minors {
    // Indexed by column pair in the order 01, 02, 03, 12, 13, 23, for c as well, so s[i] and c[5 -
    // i] cover complementary columns.
    double s[6];
    double c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors r;
    // Widening one factor makes the whole product double, which holds a product of two floats
    // exactly.
    r.s[0] = double(a(0, 0)) * a(1, 1) - double(a(1, 0)) * a(0, 1);
    r.s[1] = double(a(0, 0)) * a(1, 2) - double(a(1, 0)) * a(0, 2);
    r.s[2] = double(a(0, 0)) * a(1, 3) - double(a(1, 0)) * a(0, 3);
    r.s[3] = double(a(0, 1)) * a(1, 2) - double(a(1, 1)) * a(0, 2);
    r.s[4] = double(a(0, 1)) * a(1, 3) - double(a(1, 1)) * a(0, 3);
    r.s[5] = double(a(0, 2)) * a(1, 3) - double(a(1, 2)) * a(0, 3);
    r.c[5] = double(a(2, 2)) * a(3, 3) - double(a(3, 2)) * a(2, 3);
    r.c[4] = double(a(2, 1)) * a(3, 3) - double(a(3, 1)) * a(2, 3);
    r.c[3] = double(a(2, 1)) * a(3, 2) - double(a(3, 1)) * a(2, 2);
    r.c[2] = double(a(2, 0)) * a(3, 3) - double(a(3, 0)) * a(2, 3);
    r.c[1] = double(a(2, 0)) * a(3, 2) - double(a(3, 0)) * a(2, 2);
    r.c[0] = double(a(2, 0)) * a(3, 1) - double(a(3, 0)) * a(2, 1);
    return r;
}

double DeterminantOf(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Matrix4x4::Determinant() const {
    // Narrowing can turn a tiny non-zero determinant into 0: a uniform scale of 1e-16 on all four
    // axes gives 1e-64, yet Inverse still accepts that matrix.
    return static_cast<float>(DeterminantOf(ComputeMinors(*this)));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const double det = DeterminantOf(n);
    if (det == 0.0) return zero;
    const double k = 1.0 / det;
    const Matrix4x4& a = *this;
    const double* s = n.s;
    const double* c = n.c;
    // The adjugate, still undivided: columns 0 and 1 combine top-row entries with c, columns 2 and
    // 3 bottom-row entries with s. For diagonal (2, 1, 1, 1), b[0][0] is 1 and det is 2, giving
    // 0.5.
    double b[4][4];
    b[0][0] = a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3];
    b[0][1] = -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3];
    b[0][2] = a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3];
    b[0][3] = -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3];
    b[1][0] = -a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1];
    b[1][1] = a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1];
    b[1][2] = -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1];
    b[1][3] = a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1];
    b[2][0] = a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0];
    b[2][1] = -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0];
    b[2][2] = a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0];
    b[2][3] = -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0];
    b[3][0] = -a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0];
    b[3][1] = a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0];
    b[3][2] = -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0];
    b[3][3] = a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0];
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            result(row, col) = static_cast<float>(b[row][col] * k);
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            result(row, col) = (*this)(col, row);
    return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // A separate result keeps a = a * b correct, as operands are read throughout. The product
    // applies b first, then a.
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            result(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return result;
}

}  // namespace engine
