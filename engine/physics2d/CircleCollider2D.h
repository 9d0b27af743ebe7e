/*
 * A round shape whose radius, in game units, also serves as both half extents for the bounds.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

  protected:
    b2Shape* BuildShape(float metersPerUnit, b2PolygonShape& polygon, b2CircleShape& circle) const override;
    Vector2 LocalExtents() const override { return {radius, radius}; }
};

}  // namespace engine
