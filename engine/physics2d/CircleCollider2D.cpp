/*
 * Fills the caller's circle shape with radius and offset in metres, leaving the polygon untouched.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

b2Shape* CircleCollider2D::BuildShape(float metersPerUnit, b2PolygonShape&, b2CircleShape& circle) const {
    circle.m_radius = radius * metersPerUnit;
    circle.m_p.Set(offset.x * metersPerUnit, offset.y * metersPerUnit);
    return &circle;
}

}  // namespace engine
