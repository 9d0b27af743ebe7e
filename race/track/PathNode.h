#pragma once

#include "engine/math/Vector3.h"

// One point of the slide path: on the middle line of the floor, with the
// floor's normal there (pointing into the tube: a racer's up).
class PathNode {
  public:
    PathNode() = default;
    PathNode(const engine::Vector3& position, const engine::Vector3& normal)
        : position(position), normal(normal) {}

    const engine::Vector3& Position() const { return position; }
    const engine::Vector3& Normal() const { return normal; }

  private:
    engine::Vector3 position;
    engine::Vector3 normal;
};
