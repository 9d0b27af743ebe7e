#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// A contact as one of its two colliders sees it.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr;
    // The other body's velocity minus the receiver's, at the contact point, taken
    // before the step resolved the contact: a body struck from behind sees the
    // striker's approach, an impact pointing the way it will be pushed.
    Vector2 relativeVelocity;
    Vector2 point;
    bool hasPoint = false;
};

// Implemented by components on a collider's (or its body's) object to hear of
// contacts. Delivered after the physics step, never from inside the solver.
class ICollisionHandler2D {
  public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

class ITriggerHandler2D {
  public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace engine
