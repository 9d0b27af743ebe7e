#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics3d/Bounds.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2PolygonShape;
class b2CircleShape;

namespace engine {

class Rigidbody2D;

// A shape of the 2D world. It belongs to the Rigidbody2D on its own object;
// without one it gets a static body of its own that follows its transform.
// The layer is its object's layer, re-read at the step after it changes. Scale is not applied.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vector2 offset;

    ~Collider2D() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Rigidbody2D* attachedRigidbody() const;
    // The world-space box around the shape as it stands now.
    Bounds bounds() const;
    void SetTrigger(bool trigger);

    // Engine side: the object's layer and the transform's moves reach Box2D.
    void SyncToWorld();
    // Only the transform's moves, for a collider with a body of its own.
    void FollowTransform();
    bool HasOwnBody() const { return ownBody_ != nullptr; }
    void Refilter();
    // Its body was destroyed with the fixture on it.
    void ForgetFixture();
    int AppliedLayer() const { return appliedLayer_; }

  protected:
    // Fills one of the two shapes in Box2D units and returns it.
    virtual b2Shape* BuildShape(float metersPerUnit, b2PolygonShape& polygon,
                                b2CircleShape& circle) const = 0;
    // Half sizes in game units, before rotation.
    virtual Vector2 LocalExtents() const = 0;

  private:
    void CreateFixture();
    void DestroyFixture();
    b2Body* HostBody() const;
    void SetOwnBody(b2Body* body);

    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;
    int generation_ = -1;
    int appliedLayer_ = 0;
    Vector3 writtenPosition_;
    float writtenAngle_ = 0.0f;
    // The transform's version when its pose was last compared: unchanged, there is nothing to compare.
    unsigned comparedVersion_ = 0;
    bool versionKnown_ = false;
    bool watching_ = false;
};

}  // namespace engine
