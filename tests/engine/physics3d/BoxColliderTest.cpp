#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics3d/BoxCollider.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Box = BoxCollider::WorldBox;

// Every separating axis tested on its own, the long way: the pass's answer must be this one to the bit.
float Extent(const Box& box, const Vector3& axis) {
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
        r += box.half[i] * std::abs(Vector3::Dot(box.axis[i], axis));
    return r;
}

bool Apart(const Box& a, const Box& b, const Vector3& axis) {
    if (axis.SqrMagnitude() < 1e-10f) return false;
    return std::abs(Vector3::Dot(b.centre - a.centre, axis)) > Extent(a, axis) + Extent(b, axis);
}

bool OverlapAxisByAxis(const Box& a, const Box& b) {
    if (!a.aabb.Intersects(b.aabb)) return false;
    for (int i = 0; i < 3; ++i)
        if (Apart(a, b, a.axis[i]) || Apart(a, b, b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (Apart(a, b, Vector3::Cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

class BoxOverlap : public EngineTestWorld {
  protected:
    static float Between(float a, float b) { return engine::Random::Range(a, b); }

    static BoxCollider* MakeBox() { return GameObject::Create("box")->AddComponent<BoxCollider>(); }

    // Turned freely, turned by right angles (edges side by side), or not at all.
    static Quaternion AnyTurn(int kind) {
        switch (kind) {
            case 0:
                return Quaternion::Euler(Between(0, 360), Between(0, 360), Between(0, 360));
            case 1:
                return Quaternion::Euler(90.0f * engine::Random::Range(0, 4),
                                         90.0f * engine::Random::Range(0, 4), Between(0, 360));
            default:
                return Quaternion::identity;
        }
    }

    static void Place(BoxCollider* box, const Vector3& at, int kind) {
        box->transform().localPosition = at;
        box->transform().localRotation = AnyTurn(kind);
        box->transform().localScale = Vector3(Between(0.5f, 2), Between(0.5f, 2), Between(0.5f, 2));
        // Now and then flat along one side, as a gate is.
        box->size = Vector3(Between(0.2f, 3), kind == 2 && Between(0, 1) < 0.3f ? 0.0f : Between(0.2f, 3),
                            Between(0.2f, 3));
        if (Between(0, 1) < 0.3f) box->center = Vector3(Between(-1, 1), Between(-1, 1), Between(-1, 1));
    }
};

TEST_F(BoxOverlap, AgreesWithEveryAxisTestedOnItsOwn) {
    BoxCollider* a = MakeBox();
    BoxCollider* b = MakeBox();
    int overlaps = 0, near = 0;
    for (int n = 0; n < 6000; ++n) {
        Place(a, Vector3::zero, n % 3);
        // Mostly within reach, where the face and edge axes decide rather than the boxes around them.
        Place(b, Vector3(Between(-3, 3), Between(-3, 3), Between(-3, 3)), (n / 3) % 3);
        const Box& boxA = a->Box();
        const Box& boxB = b->Box();
        const bool expected = OverlapAxisByAxis(boxA, boxB);
        ASSERT_EQ(BoxCollider::BoxesOverlap(boxA, boxB), expected) << "case " << n;
        ASSERT_EQ(BoxCollider::BoxesOverlap(boxB, boxA), OverlapAxisByAxis(boxB, boxA)) << "case " << n;
        overlaps += expected;
        near += !expected && boxA.aabb.Intersects(boxB.aabb);
    }
    // Both answers come up often, and so do boxes whose surrounding boxes meet while they do not.
    EXPECT_GT(overlaps, 1200);
    EXPECT_GT(near, 400);
}

}  // namespace
