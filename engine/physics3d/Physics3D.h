#pragma once

#include "engine/math/Ray.h"

namespace engine {

class BoxCollider;

// Implemented by components on a box collider's object to hear of overlaps.
class ITriggerHandler3D {
  public:
    virtual ~ITriggerHandler3D() = default;
    virtual void OnTriggerEnter(BoxCollider* /*other*/) {}
    virtual void OnTriggerExit(BoxCollider* /*other*/) {}
};

// The 3D trigger pass: each fixed step, every enabled trigger box is tested
// against every other enabled box (oriented boxes, separating axes); a pair
// that starts overlapping gets enter on both sides, one that stops gets exit.
// Pairs of two solid boxes are never tested: only triggers report.
class Physics3D {
  public:
    static void Simulate();
    static void Register(BoxCollider* collider);
    static void Unregister(BoxCollider* collider);
    static int OverlapCount();
    // The nearest enabled box on an active object that the ray enters within maxDistance.
    static BoxCollider* Raycast(const Ray& ray, float maxDistance, float* hitDistance = nullptr);
    static void Reset();
    // Has the current engine context's fixed steps run the pass; installed after the 2D physics, it
    // runs after each 2D step.
    static void Install();
};

}  // namespace engine
