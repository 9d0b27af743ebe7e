#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;
class Collider2D;

// The 2D physics world on Box2D: gravity, the layer collision matrix, the
// fixed step and the delivery of contacts and triggers after it. Stepped once
// per fixed step by the frame hook that Install sets.
class Physics2D {
  public:
    static constexpr int kLayerCount = 32;
    // Box2D's tree keeps a body's box where it is until the body has moved 0.4 m, and re-inserts
    // it then: at an eighth of a metre a unit a racer moves about 0.15 m a step and is re-inserted
    // every third step, not every step (as at half a metre), and at 0.3 m across it stays within
    // the sizes Box2D is tuned for. A power of two, so the conversions lose nothing.
    static constexpr float kMetersPerUnit = 0.125f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    static Vector2 gravity();
    static void SetGravity(const Vector2& gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // One step: bodies take their transforms' moves and layers, Box2D steps,
    // transforms follow the bodies, then contacts and triggers are delivered.
    static void Simulate(float deltaSeconds);
    // Drops the Box2D world, the matrix and gravity (tests, after ResetEngine).
    static void Reset();
    // Box2D bodies created since the last Reset: a pooled race adds none.
    static int BodiesCreated();
    static int BodyCount();
    // Has the current engine context's fixed steps step the world.
    static void Install();
    // The transform watch channel of the bodies' transforms, in the current context.
    static int BodyWatch();

    // Used by the body and collider components.
    static b2World& World();
    // Moves on at every Reset, so a body from an earlier world knows it is gone.
    static int Generation();
    static b2Body* CreateBody(const void* definition);
    static void DestroyBody(b2Body* body, int generation);
    static void Register(Rigidbody2D* body);
    static void Unregister(Rigidbody2D* body);
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    // A body was enabled: it has yet to take its transform's place.
    static void BodyEnabled();
    // A collider made or dropped a static body of its own.
    static void OwnBodyChanged();
    static bool ShouldCollide(int layerA, int layerB);
};

}  // namespace engine
