#include "engine/physics3d/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"

namespace engine {

namespace {

struct Box {
    Vector3 centre;
    Vector3 axis[3];
    float half[3];
};

Box WorldBox(const BoxCollider& c) {
    const Transform& t = c.transform();
    const Quaternion q = t.rotation();
    const Vector3 scale = t.lossyScale();
    Box box;
    box.centre = t.TransformPoint(c.center);
    box.axis[0] = q * Vector3::right;
    box.axis[1] = q * Vector3::up;
    box.axis[2] = q * Vector3::forward;
    box.half[0] = Mathf::Abs(c.size.x * scale.x) * 0.5f;
    box.half[1] = Mathf::Abs(c.size.y * scale.y) * 0.5f;
    box.half[2] = Mathf::Abs(c.size.z * scale.z) * 0.5f;
    return box;
}

float Radius(const Box& box, const Vector3& axis) {
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
        r += box.half[i] * Mathf::Abs(Vector3::Dot(box.axis[i], axis));
    return r;
}

bool Separated(const Box& a, const Box& b, const Vector3& axis) {
    if (axis.SqrMagnitude() < 1e-10f) return false;
    const float distance = Mathf::Abs(Vector3::Dot(b.centre - a.centre, axis));
    return distance > Radius(a, axis) + Radius(b, axis);
}

}  // namespace

BoxCollider::~BoxCollider() {
    Physics3D::Unregister(this);
}

void BoxCollider::Awake() {
    Physics3D::Register(this);
    Physics2D::EnsureFrameHook();
}

void BoxCollider::OnDestroy() {
    Physics3D::Unregister(this);
}

Bounds BoxCollider::bounds() const {
    const Box box = WorldBox(*this);
    Vector3 extents;
    for (int i = 0; i < 3; ++i) {
        extents.x += Mathf::Abs(box.axis[i].x) * box.half[i];
        extents.y += Mathf::Abs(box.axis[i].y) * box.half[i];
        extents.z += Mathf::Abs(box.axis[i].z) * box.half[i];
    }
    return Bounds(box.centre, extents * 2.0f);
}

bool BoxCollider::Overlaps(const BoxCollider& other) const {
    if (!bounds().Intersects(other.bounds())) return false;
    const Box a = WorldBox(*this);
    const Box b = WorldBox(other);
    for (int i = 0; i < 3; ++i)
        if (Separated(a, b, a.axis[i]) || Separated(a, b, b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (Separated(a, b, Vector3::Cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

}  // namespace engine
