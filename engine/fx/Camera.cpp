/*
 * Keeps a shared main camera and converts between screen pixels and world space. Both directions
 * use the transform, the vertical fieldOfView in degrees and the screen's aspect, with the camera
 * looking along its local +z.
 */
#include "engine/fx/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

Camera* Camera::main() {
    // Searches only when the remembered camera is gone or inactive; the result is null if none is
    // found.
    if (!S().main || !S().main->isActiveAndEnabled()) S().main = FindObjectOfType<Camera>();
    return S().main.Get();
}

void Camera::OnEnable() {
    // An active main camera keeps its role when another is enabled.
    if (!S().main || !S().main->isActiveAndEnabled()) S().main = this;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1.0f;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Maps 0..w to -1..1, so the middle column gives 0.
    const float ndcX = w > 0 ? screenPoint.x / w * 2.0f - 1.0f : 0.0f;
    const float ndcY = h > 0 ? screenPoint.y / h * 2.0f - 1.0f : 0.0f;
    // Half the view's height at depth 1: a 90 degree field of view gives 1.
    const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f);
    const Transform& t = transform();
    return Ray{t.position(), (t.rotation() * local).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // At or behind the camera plane the divisions below would blow up or mirror the point; the
    // depth is still returned so callers can tell.
    if (local.z <= 1e-6f) return Vector3(0, 0, local.z);
    const float ndcX = local.x / (local.z * tanHalf * aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return Vector3((ndcX + 1.0f) * 0.5f * Screen::width(), (ndcY + 1.0f) * 0.5f * Screen::height(), local.z);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The -1 flips z, since view space looks down -z while the transform's forward is +z.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t.position(), t.rotation(), Vector3(1, 1, -1));
    return cameraToWorld.Inverse();
}

}  // namespace engine
