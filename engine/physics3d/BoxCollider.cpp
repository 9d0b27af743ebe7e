#include "engine/physics3d/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Physics3D.h"

namespace engine {

namespace {

using Box = BoxCollider::WorldBox;

// Four floats worked on together; each lane rounds as the same operation on one float does.
using Lanes = float __attribute__((vector_size(16)));
using Bits = int __attribute__((vector_size(16)));

Lanes Abs(Lanes v) {
    return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(v) & 0x7fffffff);
}

float Radius(const Box& box, const Vector3& axis) {
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
        r += box.half[i] * Mathf::Abs(Vector3::Dot(box.axis[i], axis));
    return r;
}

// The box's reach along three axes at once, given as lanes of their coordinates.
Lanes Reach(const Box& box, Lanes x, Lanes y, Lanes z) {
    Lanes r = Lanes{} + box.half[0] * Abs(box.axis[0].x * x + box.axis[0].y * y + box.axis[0].z * z);
    r += box.half[1] * Abs(box.axis[1].x * x + box.axis[1].y * y + box.axis[1].z * z);
    r += box.half[2] * Abs(box.axis[2].x * x + box.axis[2].y * y + box.axis[2].z * z);
    return r;
}

// Axes too short to separate anything (edges side by side) give none.
Bits Usable(Lanes x, Lanes y, Lanes z) {
    return ~(x * x + y * y + z * z < 1e-10f);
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
    for (int i = 0; i < 3; ++i)
        box_.ownRadius[i] = Radius(box_, box_.axis[i]);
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
    // Separating axes, each tested as the plain sum it is, three at a time: each lane makes the same
    // float sums as its axis tested alone, and the order of the tests never changes the answer. The
    // fourth lane holds no axis. A box's reach along its own axes is kept with it.
    const Vector3 d = b.centre - a.centre;
    const Lanes ax = {a.axis[0].x, a.axis[1].x, a.axis[2].x, 0.0f};
    const Lanes ay = {a.axis[0].y, a.axis[1].y, a.axis[2].y, 0.0f};
    const Lanes az = {a.axis[0].z, a.axis[1].z, a.axis[2].z, 0.0f};
    const Lanes bx = {b.axis[0].x, b.axis[1].x, b.axis[2].x, 0.0f};
    const Lanes by = {b.axis[0].y, b.axis[1].y, b.axis[2].y, 0.0f};
    const Lanes bz = {b.axis[0].z, b.axis[1].z, b.axis[2].z, 0.0f};
    const Lanes ownA = {a.ownRadius[0], a.ownRadius[1], a.ownRadius[2], 0.0f};
    const Lanes ownB = {b.ownRadius[0], b.ownRadius[1], b.ownRadius[2], 0.0f};
    Bits apart = Usable(ax, ay, az) & (Abs(d.x * ax + d.y * ay + d.z * az) > ownA + Reach(b, ax, ay, az));
    apart |= Usable(bx, by, bz) & (Abs(d.x * bx + d.y * by + d.z * bz) > Reach(a, bx, by, bz) + ownB);
    if (apart[0] | apart[1] | apart[2]) return false;
    // The edge axes of one of a's axes with b's three.
    for (int i = 0; i < 3; ++i) {
        const Vector3& u = a.axis[i];
        const Lanes x = u.y * bz - u.z * by;
        const Lanes y = u.z * bx - u.x * bz;
        const Lanes z = u.x * by - u.y * bx;
        apart = Usable(x, y, z) & (Abs(d.x * x + d.y * y + d.z * z) > Reach(a, x, y, z) + Reach(b, x, y, z));
        if (apart[0] | apart[1] | apart[2]) return false;
    }
    return true;
}

}  // namespace engine
