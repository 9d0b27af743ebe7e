/*
 * Tests matrix storage, composition, inversion and projection, mostly by reaching the same answer
 * along a second path: TRS against scaling, rotating and moving a point by hand, a product against
 * two transforms in turn, an inverse against multiplying back to identity. General() supplies a
 * matrix for which shortcuts that hold only for TRS matrices give wrong results.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;

Matrix4x4 General() {
    // Non-affine and not orthogonal; determinant 7.
    Matrix4x4 a;
    // Written as rows and stored through (row, column), so the table does not depend on the memory
    // layout. The bottom row makes w = x + 1, so MultiplyPoint has to divide by w to be right.
    const float rows[4][4] = {{2, 0, 1, 3}, {1, 1, 0, -1}, {0, 3, 1, 2}, {1, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a(r, c) = rows[r][c];
    return a;
}

TEST(MathMatrix4x4, ColumnMajorLayout) {
    const Matrix4x4 t = Matrix4x4::TRS({7.0f, 8.0f, 9.0f}, Quaternion::identity, Vector3::one);
    // Element (row, col) is at m[row + 4 * col], so the translation column starts at 0 + 4 * 3 =
    // 12.
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_EQ(t.m[15], 1.0f);
}

TEST(MathMatrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 position(1.0f, -2.0f, 3.0f);
    const Quaternion rotation = Quaternion::Euler(20.0f, -70.0f, 45.0f);
    const Vector3 scale(2.0f, 0.5f, -3.0f);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p(0.4f, 1.5f, -2.0f);
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), rotation * Vector3::Scale(scale, p) + position));
    // A TRS matrix has the bottom row 0, 0, 0, 1, so w stays 1 and leaving out the divide changes
    // nothing.
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), trs.MultiplyPoint(p)));
    EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
    // Rotation and translation leave the determinant alone, so it is the product of the scales,
    // -3. The negative sign marks the mirroring along z.
    EXPECT_NEAR(trs.Determinant(), 2.0f * 0.5f * -3.0f, 1e-5f);
}

TEST(MathMatrix4x4, ProductAppliesRightOperandFirst) {
    const Matrix4x4 a =
        Matrix4x4::TRS({0.0f, 5.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one);
    const Matrix4x4 b = General();
    const Vector3 p(1.0f, 2.0f, 3.0f);
    // b takes p to (8, 2, 11) with w = 2, so to (4, 1, 5.5) after the divide. a is affine and
    // passes w through, so dividing before or after it gives the same point; with a projective
    // left operand the divide would come out differently.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(Near(Matrix4x4::identity * b, b));
}

TEST(MathMatrix4x4, InverseRoundTrip) {
    struct Case {
        const char* name;
        Matrix4x4 matrix;
        float tolerance;
    };
    const Case cases[] = {
        {"identity", Matrix4x4::identity, 1e-6f},
        {"trs",
         Matrix4x4::TRS({1.0f, -2.0f, 3.0f}, Quaternion::Euler(20.0f, -70.0f, 45.0f), {2.0f, 0.5f, -3.0f}),
         1e-5f},
        // Far from the origin and tiny: the inverse holds translations near 10^4, so float products
        // are only good to a few 1e-4.
        {"far and small",
         Matrix4x4::TRS({100.0f, 0.0f, -50.0f}, Quaternion::Euler(0.0f, 180.0f, 0.0f), {0.01f, 0.01f, 0.01f}),
         1e-3f},
        {"perspective", Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f), 1e-5f},
        {"general", General(), 1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 inverse = c.matrix.Inverse();
        // Both orders are checked, since rounding errors differ between the two products.
        EXPECT_TRUE(Near(c.matrix * inverse, Matrix4x4::identity, c.tolerance));
        EXPECT_TRUE(Near(inverse * c.matrix, Matrix4x4::identity, c.tolerance));
    }
    EXPECT_NEAR(General().Determinant(), 7.0f, 1e-5f);
}

TEST(MathMatrix4x4, InverseUndoesTransformAndSingularGivesZero) {
    const Matrix4x4 trs =
        Matrix4x4::TRS({4.0f, 5.0f, 6.0f}, Quaternion::Euler(30.0f, 60.0f, 90.0f), {1.0f, 2.0f, 3.0f});
    const Vector3 p(-1.0f, 0.5f, 2.0f);
    EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint(trs.MultiplyPoint(p)), p, 1e-5f));

    // A zero y scale flattens space onto a plane, so no inverse exists. The zero tolerance below
    // asks for a result of exact zeros, which callers can tell from a real inverse.
    const Matrix4x4 flat = Matrix4x4::TRS(Vector3::one, Quaternion::identity, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_TRUE(Near(flat.Inverse(), Matrix4x4::zero, 0.0f));
}

TEST(MathMatrix4x4, PerspectiveFollowsOpenGlClipSpace) {
    const float fov = 60.0f, aspect = 2.0f, zNear = 0.5f, zFar = 100.0f;
    const Matrix4x4 projection = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // View space looks down -z.
    EXPECT_NEAR(projection.MultiplyPoint({0.0f, 0.0f, -zNear}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0.0f, 0.0f, -zFar}).z, 1.0f, 1e-4f);
    const float depth = 10.0f;
    // The field of view is vertical: at depth 10 the half height is 10 * tan(30 degrees), about
    // 5.77, and the half width is twice that at aspect 2. The lower right corner of the view must
    // therefore land on x = 1, y = -1.
    const float halfHeight = depth * Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    const Vector3 corner = projection.MultiplyPoint({halfHeight * aspect, -halfHeight, -depth});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    EXPECT_EQ(projection(3, 2), -1.0f);  // clip w is the distance in front of the camera
}

}  // namespace
}  // namespace engine
