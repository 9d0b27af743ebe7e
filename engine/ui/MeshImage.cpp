#include "engine/ui/MeshImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

void MeshImage::Update() {
    if (!Application::visualsShown()) {
        Component::Update();  // nothing is ever shown in this run: off the pass for good
        return;
    }
    angle = std::fmod(angle + turnSpeed * Time::UnscaledDeltaTime(), 360.0f);
}

Quaternion MeshImage::Pose() const {
    return Quaternion::AngleAxis(-lookDown, Vector3::right) * Quaternion::AngleAxis(angle, Vector3::up) *
           rotation;
}

const MeshImage::Bounds& MeshImage::MeshBounds() const {
    if (boundsOf_ == mesh.get() && boundsVersion_ == (mesh ? mesh->version : -1)) return bounds_;
    boundsOf_ = mesh.get();
    boundsVersion_ = mesh ? mesh->version : -1;
    bounds_ = {};
    if (!mesh || mesh->vertices.empty()) return bounds_;
    Vector3 low = mesh->vertices[0], high = low;
    for (const Vector3& p : mesh->vertices) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    bounds_.centre = (low + high) * 0.5f;
    // The farthest vertex from the centre: a flat ring frames far tighter than by its box's corners.
    float farthest = 0.0f;
    for (const Vector3& p : mesh->vertices)
        farthest = std::max(farthest, (p - bounds_.centre).SqrMagnitude());
    bounds_.radius = std::sqrt(farthest);
    return bounds_;
}

float MeshImage::Depth(float aspect) const {
    if (viewPosition.z > 0.0f) return viewPosition.z;
    // The bounding sphere touches the nearer pair of edges of the view.
    const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float half = std::atan(tanHalf * std::min(aspect, 1.0f));
    return std::max(MeshBounds().radius, 0.001f) / std::sin(half);
}

Matrix4x4 MeshImage::ModelToEye(float aspect) const {
    const Vector3 at(viewPosition.z > 0.0f ? viewPosition.x : 0.0f,
                     viewPosition.z > 0.0f ? viewPosition.y : 0.0f, Depth(aspect));
    // Turned about the centre of its bounds, so it turns in place.
    return Matrix4x4::TRS(at, Pose(), Vector3::one) *
           Matrix4x4::TRS(MeshBounds().centre * -1.0f, Quaternion::identity, Vector3::one);
}

Matrix4x4 MeshImage::Projection(float aspect) const {
    const float depth = Depth(aspect), radius = std::max(MeshBounds().radius, 0.001f);
    const float zNear = std::max(depth - radius * 1.5f, depth * 0.01f);
    // The eye looks down +z; the projection wants -z.
    return Matrix4x4::Perspective(fieldOfView, aspect, zNear, depth + radius * 1.5f) *
           Matrix4x4::TRS(Vector3::zero, Quaternion::identity, Vector3(1.0f, 1.0f, -1.0f));
}

}  // namespace engine
