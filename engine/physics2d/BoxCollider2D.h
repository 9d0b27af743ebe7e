#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A box centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1.0f, 1.0f};

  protected:
    b2Shape* BuildShape(float metersPerUnit, b2PolygonShape& polygon, b2CircleShape& circle) const override;
    Vector2 LocalExtents() const override { return size * 0.5f; }
};

}  // namespace engine
