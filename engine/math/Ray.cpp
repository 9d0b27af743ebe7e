/*
 * Solves the plane equation for the distance along the ray, rejecting near-parallel rays before
 * dividing.
 */
#include "engine/math/Ray.h"

#include "engine/math/Mathf.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float cosine = Vector3::Dot(ray.direction, normal);
    const float along = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(cosine, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // From y = 5 straight down onto y = 0: -5 / -1 = 5.
    enter = along / cosine;
    return enter > 0.0f;
}

}  // namespace engine
