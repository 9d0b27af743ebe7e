/*
 * Turns the box's full size into the half extents Box2D takes, scaled to metres and centred on the
 * offset.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

b2Shape* BoxCollider2D::BuildShape(float metersPerUnit, b2PolygonShape& polygon, b2CircleShape&) const {
    polygon.SetAsBox(size.x * 0.5f * metersPerUnit, size.y * 0.5f * metersPerUnit,
                     b2Vec2(offset.x * metersPerUnit, offset.y * metersPerUnit), 0.0f);
    return &polygon;
}

}  // namespace engine
