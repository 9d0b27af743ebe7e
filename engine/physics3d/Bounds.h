#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its centre and half sizes.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);
    // Grows the box so that it holds the point.
    void Encapsulate(const Vector3& point);
    // Boundary points count as inside, as touching boxes count as intersecting.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
};

}  // namespace engine
