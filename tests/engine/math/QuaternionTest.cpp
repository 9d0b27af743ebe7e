/*
 * Fixes the engine's rotation conventions and checks the quaternion operations against them.
 * Expected values come from AngleAxis products, from the known images of the basis axes, or from
 * undoing an operation, so a fault in AngleAxis or Euler also shows up in later tests that build
 * on them. Quaternions are compared with SameRotation, as q and -q turn vectors alike, and rotated
 * vectors with Near.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

// Gives the other quaternion for the same rotation. Rotating a vector uses products of two
// components, so flipping all four signs cancels out; tests use it to check that an operation
// ignores the sign or takes the short way.
Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
    // Besides ordinary angles, this includes a pitch of exactly 90 and angles beyond half a turn,
    // which must work without being wrapped first.
    const Vector3 angles[] = {{30.0f, 0.0f, 0.0f},     {0.0f, 45.0f, 0.0f},      {0.0f, 0.0f, 60.0f},
                              {10.0f, 20.0f, 30.0f},   {-45.0f, 120.0f, -75.0f}, {90.0f, 30.0f, 10.0f},
                              {200.0f, -300.0f, 45.0f}};
    const Vector3 probe = Vector3(0.3f, -0.5f, 0.8f);
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::PrintToString(e));
        const Quaternion qx = Quaternion::AngleAxis(e.x, Vector3::right);
        const Quaternion qy = Quaternion::AngleAxis(e.y, Vector3::up);
        const Quaternion qz = Quaternion::AngleAxis(e.z, Vector3::forward);
        const Quaternion q = Quaternion::Euler(e);
        // Products read from right to left, so qz acts first and qy last.
        EXPECT_TRUE(SameRotation(q, qy * qx * qz));
        // Turning the probe one axis at a time avoids the quaternion product, so an error shared
        // by Euler and operator* would not go unnoticed.
        EXPECT_TRUE(Near(q * probe, qy * (qx * (qz * probe))));
    }
}

TEST(QuaternionEuler, RotatesAxesInTheEngineOrder) {
    // Tracing {0, 90, 90} on up: the z turn takes up to left, then the y turn takes left to
    // forward. With y first, up would stay put and then end at left.
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The last three would give other answers with any other order of axes.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::forward, Vector3::right},
        {{90.0f, 0.0f, 0.0f}, Vector3::forward, Vector3::down},
        {{0.0f, 0.0f, 90.0f}, Vector3::right, Vector3::up},
        {{0.0f, 90.0f, 90.0f}, Vector3::up, Vector3::forward},
        {{90.0f, 0.0f, 90.0f}, Vector3::right, Vector3::forward},
        {{90.0f, 90.0f, 0.0f}, Vector3::up, Vector3::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTrip) {
    // Already in the canonical ranges: x in [0, 90] or [270, 360), y and z in [0, 360).
    const Vector3 canonical[] = {{0.0f, 0.0f, 0.0f},      {10.0f, 20.0f, 30.0f},   {80.0f, 350.0f, 5.0f},
                                 {300.0f, 90.0f, 180.0f}, {45.0f, 180.0f, 270.0f}, {271.0f, 1.0f, 359.0f}};
    for (const Vector3& e : canonical) {
        SCOPED_TRACE(testing::PrintToString(e));
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        // Compared as an angle difference, so that a result just under 360 still matches an
        // expected 0.
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.0f, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0.0f, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.0f, 1e-3f);
    }
    // A pitch of 120 lies outside the canonical range. Its sine equals that of 60, so the same
    // rotation is reported as pitch 60 with yaw and roll each turned by 180.
    EXPECT_TRUE(Near(Quaternion::Euler(120.0f, 0.0f, 0.0f).EulerAngles(), {60.0f, 180.0f, 180.0f}, 1e-3f));
}

TEST(QuaternionEuler, EulerAnglesStayInRangeAndReproduceTheRotation) {
    // At pitch 90, yaw and roll turn about the same line and only y - z matters: {90, 30, 40} may
    // come back as y = 350, z = 0. The last row guards the upper bound: -1e-6 + 360 rounds to
    // exactly 360 in float, which the range excludes.
    const Vector3 angles[] = {{-10.0f, -20.0f, -30.0f}, {120.0f, 0.0f, 0.0f},    {90.0f, 30.0f, 40.0f},
                              {-90.0f, 10.0f, 70.0f},   {89.9999f, 5.0f, 15.0f}, {0.0f, 0.0f, -1e-6f}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::PrintToString(e));
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compares rotations and not angles, because several angle triples describe one rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-5f));
    }
    // At gimbal lock the spin goes into y.
    EXPECT_EQ(Quaternion::Euler(90.0f, 30.0f, 40.0f).EulerAngles().z, 0.0f);
}

TEST(QuaternionAngleAxis, AxisLengthDoesNotMatter) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::up) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(33.0f, {0.0f, 5.0f, 0.0f}), Quaternion::Euler(0.0f, 33.0f, 0.0f)));
    // A zero axis has no direction to normalise, so the angle is ignored and the result is no
    // turn.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(50.0f, Vector3::zero), Quaternion::identity));
}

// Racers read their body's up axis every step from the cheaper form: it must be the same number.
TEST(QuaternionUp, EqualsTurningUpToTheBit) {
    // The last entry is not of unit length, its squares sum to 0.99, so Up() has to match the
    // general product without assuming a normalised quaternion.
    const Quaternion turns[] = {Quaternion::identity,
                                Quaternion::Euler(0.0f, 0.0f, 17.3f),
                                Quaternion::Euler(0.0f, 0.0f, -179.9f),
                                Quaternion::Euler(33.0f, -71.0f, 12.5f),
                                Quaternion::Euler(90.0f, 45.0f, 0.0f),
                                {0.3f, -0.4f, 0.5f, 0.7f}};
    for (const Quaternion& q : turns) {
        // Matching exactly means that Up() has to round as the general product does; rearranging
        // its arithmetic can break this even when the algebra is the same.
        const Vector3 general = q * Vector3::up, up = q.Up();
        // Equal as numbers; only a zero's sign may differ.
        EXPECT_TRUE(general.x == up.x && general.y == up.y && general.z == up.z)
            << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
}

TEST(QuaternionCompose, RightOperandAppliesFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right);
    // Pitch acts first and takes up to forward, then yaw takes forward to right. In the next line
    // yaw leaves up where it is, and pitch then takes it to forward.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up, Vector3::right));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::up, Vector3::forward));
}

TEST(QuaternionLookRotation, ForwardPointsAlongTheDirection) {
    // Lengths vary because only the direction counts. The last entry points almost straight down,
    // close to parallel with the default up, where the y of the resulting up axis is just about
    // 0.01 but must stay positive.
    const Vector3 directions[] = {Vector3::forward,   Vector3::right,       Vector3::back,
                                  {1.0f, 1.0f, 1.0f}, {-2.0f, 0.5f, -3.0f}, {0.0f, -1.0f, 0.01f}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(testing::PrintToString(d));
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.Normalized()));
        // No roll: right stays horizontal and up keeps pointing upwards.
        EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);
        // Excludes the upside-down solution, whose right axis is level too.
        EXPECT_GT((q * Vector3::up).y, 0.0f);
        EXPECT_NEAR((q * Vector3::up).Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(QuaternionLookRotation, UpHintRollsAndDegenerateInputsAreSafe) {
    // The up hint chooses the roll about the forward axis; here it is already at right angles to
    // forward, so up must land on it exactly.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(rolled * Vector3::forward, Vector3::forward));
    EXPECT_TRUE(Near(rolled * Vector3::up, Vector3::right));

    // No direction to look along gives identity and not NaN from dividing by a zero length.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Parallel to the up hint: the up axis is undefined, but forward must still be right.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    EXPECT_TRUE(Near(Quaternion::LookRotation({0.0f, -3.0f, 0.0f}) * Vector3::forward, Vector3::down));
}

TEST(QuaternionLookRotation, ScaledFormIsTheSameRotationTimesAPositiveFactor) {
    struct Case {
        Vector3 forward;
        Vector3 upwards;
    };
    // Inputs of any length and slant, and the half turns about each axis, which take each of the
    // basis conversion's four branches.
    const Case cases[] = {{{0.3f, 0.2f, 1.0f}, Vector3::up},
                          {{-2.0f, 0.5f, -3.0f}, {0.2f, 3.0f, 0.4f}},
                          {Vector3::back, Vector3::down},
                          {Vector3::back, Vector3::up},
                          {Vector3::forward, Vector3::down},
                          {{0.05f, -0.1f, -1.0f}, {0.1f, -1.0f, 0.2f}},
                          {{0.01f, 0.02f, -4.0f}, {0.02f, 0.5f, 0.01f}},
                          {{0.1f, 0.01f, 1.0f}, {-0.1f, -1.0f, 0.05f}},
                          {Vector3::zero, Vector3::up},
                          {{0.0f, 2.0f, 0.0f}, Vector3::up}};
    // The third, fourth and fifth rows are the half turns about x, y and z in that order. Their w
    // is 0, so a conversion that divides by w alone would fail on them.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.forward) + " up " + testing::PrintToString(c.upwards));
        const Quaternion expected = Quaternion::LookRotation(c.forward, c.upwards);
        const Quaternion scaled = Quaternion::ScaledLookRotation(c.forward, c.upwards);
        // Checked separately because SameRotation would also accept a negated result. A dot above
        // 0 also shows that the scaled quaternion is not zero, so it can be normalised below.
        EXPECT_GT(Quaternion::Dot(scaled, expected), 0.0f);
        EXPECT_TRUE(SameRotation(scaled.Normalized(), expected, 2e-6f));
    }
}

TEST(QuaternionFromToRotation, MapsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {{Vector3::forward, Vector3::right},
                          {{1.0f, 2.0f, 3.0f}, {-3.0f, 1.0f, 0.5f}},
                          {Vector3::up, {0.0f, 2.0f, 0.0f}},
                          {Vector3::forward, Vector3::back},
                          {Vector3::up, Vector3::down},
                          {Vector3::right, Vector3::left},
                          {{1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        // Only the image of the from direction is checked, not the quaternion. For opposite
        // directions the cross product is zero and any perpendicular axis gives a valid half turn,
        // so the choice of axis is left open.
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()));
    }
}

TEST(QuaternionSlerp, EndpointsMidpointAndClamping) {
    const Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Quaternion b = Quaternion::Euler(-40.0f, 100.0f, 5.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -2.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));

    const Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    const float total = Quaternion::Angle(a, b);
    // Both halves are measured: being equally far from the two ends is not enough, but two halves
    // that add up to the total put mid on the short arc.
    EXPECT_NEAR(Quaternion::Angle(a, mid), total / 2.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(mid, b), total / 2.0f, 1e-2f);

    const Quaternion quarterTurn = Quaternion::AngleAxis(90.0f, Vector3::up);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarterTurn, 0.5f),
                             Quaternion::AngleAxis(45.0f, Vector3::up)));
    // At the midpoint a normalised lerp gives 45 degrees as well, so only an uneven t tells the
    // two apart: at 0.25 it would give about 21.6 degrees instead of 22.5.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, quarterTurn, 0.25f),
                             Quaternion::AngleAxis(22.5f, Vector3::up)));
    // -q is the same rotation; Slerp must still take the short way.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, Negated(quarterTurn), 0.5f),
                             Quaternion::AngleAxis(45.0f, Vector3::up)));
    // Past t = 1 the turn goes on at the same rate: twice 90 degrees is 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, quarterTurn, 2.0f),
                             Quaternion::AngleAxis(180.0f, Vector3::up)));
}

TEST(QuaternionSlerp, FollowsTheArcForSmallAndLargeTurns) {
    // Below and above each of the ways the weights are worked out: plain lerp, power series, arccosine.
    const float angles[] = {0.5f, 2.0f, 4.0f, 10.0f, 30.0f, 50.0f, 52.0f, 54.0f, 90.0f, 170.0f};
    const Quaternion a = Quaternion::Euler(10.0f, -35.0f, 60.0f);
    const Vector3 axis(0.3f, -0.8f, 0.5f);
    for (float angle : angles)
        for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << angle << " degrees, t " << t);
            // b is a followed by a turn in a's own frame. The shared left factor a drops out of
            // the interpolation, so the point at t is a times the same turn by t * angle.
            const Quaternion b = a * Quaternion::AngleAxis(angle, axis);
            const Quaternion expected = a * Quaternion::AngleAxis(t * angle, axis);
            const Quaternion got = Quaternion::Slerp(a, b, t);
            EXPECT_TRUE(SameRotation(got, expected, 1e-6f));
            // The dot of a quaternion with itself is its squared length, so this checks for unit
            // length without a square root.
            EXPECT_NEAR(Quaternion::Dot(got, got), 1.0f, 1e-6f);
        }
    // Fed back frame after frame, as a turning object does, the length must not drift.
    Quaternion chased = a;
    // The target advances 0.7 degrees a frame and makes nearly ten full turns. AngleAxis goes by
    // the half angle, so the target's sign changes on the way and Slerp has to keep picking the
    // nearer one.
    for (int frame = 0; frame < 5000; ++frame)
        chased = Quaternion::Slerp(chased, Quaternion::AngleAxis(frame * 0.7f, axis), 0.25f);
    EXPECT_NEAR(Quaternion::Dot(chased, chased), 1.0f, 1e-6f);
    // The chaser settles at a constant lag L behind the target: each frame the gap grows to L +
    // 0.7 and a quarter of it is closed, so L = 0.75 * (L + 0.7), which gives 2.1 degrees.
    EXPECT_TRUE(SameRotation(chased, Quaternion::AngleAxis(4999 * 0.7f - 2.1f, axis), 1e-4f));
}

TEST(QuaternionLerp, NormalisedAndShortWay) {
    const Quaternion quarterTurn = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion mid = Quaternion::Lerp(Quaternion::identity, Negated(quarterTurn), 0.5f);
    // Without normalising, the midpoint of this chord would have a squared length of about 0.85.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    // Halfway along the chord is halfway in angle only because the ends are symmetric.
    EXPECT_TRUE(SameRotation(mid, Quaternion::AngleAxis(45.0f, Vector3::up)));
    // t = 5 is clamped to 1, so the result stops at the end rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity, quarterTurn, 5.0f), quarterTurn));
}

TEST(QuaternionAngle, DegreesBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(90.0f, Vector3::right)), 90.0f,
                1e-3f);
    // A turn of 270 degrees is 90 the other way round, so the angle reported is the shorter one.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)), 90.0f,
                1e-3f);
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // The arccosine is steep near 1: a dot just one float step short of 1 would already read as
    // about 0.04 degrees unless it is treated as no turn.
    EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0.0f);
}

TEST(QuaternionRotateTowards, LimitsTheStep) {
    const Quaternion target = Quaternion::AngleAxis(90.0f, Vector3::up);
    // The limit is in degrees: 30 of the 90 between the two rotations. When it exceeds the
    // remaining angle, as with 200 below, the result stops on the target.
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, target, 30.0f);
    EXPECT_TRUE(SameRotation(step, Quaternion::AngleAxis(30.0f, Vector3::up)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 200.0f), target));
}

TEST(QuaternionInverse, UndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(-35.0f, 140.0f, 75.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    const Vector3 v(1.0f, -2.0f, 0.5f);
    // Undoes the turn on a vector, which also checks that Inverse and the vector product agree on
    // the direction of rotation.
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
}

TEST(QuaternionEquality, SameRotationEitherSign) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_TRUE(q == Negated(q));
    // The approximate equality must still tell apart rotations one degree from each other, whose
    // dot is about 0.99996.
    EXPECT_TRUE(q != Quaternion::Euler(10.0f, 21.0f, 30.0f));
    EXPECT_TRUE(Quaternion() == Quaternion::identity);
}

TEST(QuaternionNormalize, UnitLengthOrIdentity) {
    // The length is the square root of 8, so this becomes (0, 0.7071, 0, 0.7071), the quarter turn
    // about up.
    Quaternion q(0.0f, 2.0f, 0.0f, 2.0f);
    q.Normalize();
    EXPECT_TRUE(SameRotation(q, Quaternion::AngleAxis(90.0f, Vector3::up)));
    // A zero quaternion has no direction to scale up, so identity stands in for it and later
    // products stay finite.
    EXPECT_TRUE(SameRotation(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized(), Quaternion::identity));
}

}  // namespace
}  // namespace engine
