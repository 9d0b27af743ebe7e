/*
 * Component-by-component comparisons for vectors, quaternions and matrices, returned as gtest
 * AssertionResults so that EXPECT_TRUE can still show what differed. The PrintTo overloads sit in
 * the types' own namespace because gtest finds them by argument-dependent lookup, and the
 * PrintToString calls in the failure messages depend on that. Tolerances are absolute and
 * inclusive, so passing 0 asks for equal numbers.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Readable failure messages and tolerance checks tighter than the types' own approximate ==.
namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace mathtest {

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-5f) {
    // A NaN component makes its <= false, so it ends in the failure return.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                       float tolerance = 1e-5f) {
    // Widening reuses the three-component check, so a failed 2D comparison prints three
    // components.
    return Near(engine::Vector3(actual), engine::Vector3(expected), tolerance);
}

// Same rotation (q and -q are equal) to within tolerance per component.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected, float tolerance = 1e-5f) {
    // Flips expected into the same half of quaternion space as actual. For q against -q the dot is
    // about -1, sign becomes -1 and the components then match; a dot of exactly 0 leaves expected
    // as it is.
    const float sign = engine::Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    if (std::fabs(actual.x - sign * expected.x) <= tolerance &&
        std::fabs(actual.y - sign * expected.y) <= tolerance &&
        std::fabs(actual.z - sign * expected.z) <= tolerance &&
        std::fabs(actual.w - sign * expected.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not the rotation "
                                         << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected,
                                       float tolerance = 1e-5f) {
    // Stops at the first element out of tolerance, going along the rows, so the message names one
    // element and not the whole matrix.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (std::fabs(actual(row, col) - expected(row, col)) > tolerance)
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << col << ") is " << actual(row, col) << ", expected "
                       << expected(row, col);
    return ::testing::AssertionSuccess();
}

}  // namespace mathtest
