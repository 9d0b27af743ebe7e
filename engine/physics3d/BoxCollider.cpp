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

// The same sum from the axis's dot products with the box's axes, made once for all axes that use them.
float Radius(const Box& box, float dot0, float dot1, float dot2) {
    float r = 0.0f;
    r += box.half[0] * Mathf::Abs(dot0);
    r += box.half[1] * Mathf::Abs(dot1);
    r += box.half[2] * Mathf::Abs(dot2);
    return r;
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
    for (int i = 0; i < 3; ++i) {
        box_.faceAxis[i] = !(box_.axis[i].SqrMagnitude() < 1e-10f);
        box_.ownRadius[i] = Radius(box_, box_.axis[i]);
    }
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
    // Separating axes, each tested as the plain sum it is; the order of the tests never changes the
    // answer. A face axis meets the other box's axes in dot products it shares with the other faces,
    // and its own box's extent along it is kept with the box.
    const Vector3 d = b.centre - a.centre;
    float dots[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            dots[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
    for (int i = 0; i < 3; ++i)
        if (a.faceAxis[i] && Mathf::Abs(Vector3::Dot(d, a.axis[i])) >
                                 a.ownRadius[i] + Radius(b, dots[i][0], dots[i][1], dots[i][2]))
            return false;
    for (int j = 0; j < 3; ++j)
        if (b.faceAxis[j] && Mathf::Abs(Vector3::Dot(d, b.axis[j])) >
                                 Radius(a, dots[0][j], dots[1][j], dots[2][j]) + b.ownRadius[j])
            return false;
    // The edge axes of one of a's axes with b's three at once, a lane each: every lane is the same float
    // sums as one axis tested alone. The fourth lane crosses with nothing and gives no axis.
    const Lanes bx = {b.axis[0].x, b.axis[1].x, b.axis[2].x, 0.0f};
    const Lanes by = {b.axis[0].y, b.axis[1].y, b.axis[2].y, 0.0f};
    const Lanes bz = {b.axis[0].z, b.axis[1].z, b.axis[2].z, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const Vector3& u = a.axis[i];
        const Lanes x = u.y * bz - u.z * by;
        const Lanes y = u.z * bx - u.x * bz;
        const Lanes z = u.x * by - u.y * bx;
        // Edges side by side give no axis.
        const Bits usable = ~(x * x + y * y + z * z < 1e-10f);
        const Lanes distance = Abs(d.x * x + d.y * y + d.z * z);
        Lanes reachA = Lanes{} + a.half[0] * Abs(a.axis[0].x * x + a.axis[0].y * y + a.axis[0].z * z);
        reachA += a.half[1] * Abs(a.axis[1].x * x + a.axis[1].y * y + a.axis[1].z * z);
        reachA += a.half[2] * Abs(a.axis[2].x * x + a.axis[2].y * y + a.axis[2].z * z);
        Lanes reachB = Lanes{} + b.half[0] * Abs(b.axis[0].x * x + b.axis[0].y * y + b.axis[0].z * z);
        reachB += b.half[1] * Abs(b.axis[1].x * x + b.axis[1].y * y + b.axis[1].z * z);
        reachB += b.half[2] * Abs(b.axis[2].x * x + b.axis[2].y * y + b.axis[2].z * z);
        const Bits apart = usable & (distance > reachA + reachB);
        if (apart[0] | apart[1] | apart[2]) return false;
    }
    return true;
}

}  // namespace engine
