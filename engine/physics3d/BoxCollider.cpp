#include "engine/physics3d/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Physics3D.h"

namespace engine {

namespace {

using Box = BoxCollider::WorldBox;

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

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

BoxCollider::~BoxCollider() {
    Physics3D::Unregister(this);
}

void BoxCollider::Awake() {
    Physics3D::Register(this);
    Physics3D::EnsureStepping();
}

void BoxCollider::OnDestroy() {
    Physics3D::Unregister(this);
}

bool BoxCollider::RefreshBox() const {
    const Transform& t = transform();
    if (boxBuilt_ && t.Version() == boxVersion_ && Same(center, boxCenter_) && Same(size, boxSize_))
        return false;
    const Quaternion q = t.rotation();
    const Vector3 scale = t.lossyScale();
    box_.centre = t.TransformPoint(center);
    box_.axis[0] = q * Vector3::right;
    box_.axis[1] = q * Vector3::up;
    box_.axis[2] = q * Vector3::forward;
    box_.half[0] = Mathf::Abs(size.x * scale.x) * 0.5f;
    box_.half[1] = Mathf::Abs(size.y * scale.y) * 0.5f;
    box_.half[2] = Mathf::Abs(size.z * scale.z) * 0.5f;
    Vector3 extents;
    for (int i = 0; i < 3; ++i) {
        extents.x += Mathf::Abs(box_.axis[i].x) * box_.half[i];
        extents.y += Mathf::Abs(box_.axis[i].y) * box_.half[i];
        extents.z += Mathf::Abs(box_.axis[i].z) * box_.half[i];
    }
    box_.aabb = Bounds(box_.centre, extents * 2.0f);
    const Transform* root = &t;
    while (root->parent())
        root = root->parent();
    box_.root = root;
    boxVersion_ = t.Version();
    boxCenter_ = center;
    boxSize_ = size;
    boxBuilt_ = true;
    ++boxBuilds_;
    return true;
}

Bounds BoxCollider::bounds() const {
    return Box().aabb;
}

bool BoxCollider::Overlaps(const BoxCollider& other) const {
    return BoxesOverlap(Box(), other.Box());
}

bool BoxCollider::BoxesOverlap(const WorldBox& a, const WorldBox& b) {
    if (!a.aabb.Intersects(b.aabb)) return false;
    for (int i = 0; i < 3; ++i)
        if (Separated(a, b, a.axis[i]) || Separated(a, b, b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (Separated(a, b, Vector3::Cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

}  // namespace engine
