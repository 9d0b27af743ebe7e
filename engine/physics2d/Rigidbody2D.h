#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Physics2D.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A body of the 2D physics world. Values set before the body exists (editor
// values, or while its object is inactive) are applied when it is created.
// Moving its transform teleports it at the next step; after a step the
// transform follows it (x, y and the angle about z).
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    Vector2 velocity() const;
    void SetVelocity(const Vector2& velocity);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    void SetPosition(const Vector2& position);
    // Degrees about z, counter-clockwise positive.
    float rotation() const;
    void SetRotation(float degrees);

    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Engine side. A component holding a Box2D body is on the 2D world's list, and the world clears
    // the pointer when its Box2D world goes: a body held is always one of the current world.
    b2Body* Body() const { return body_; }
    void EnsureBody();
    void ApplyMass();
    void SyncFromTransform();
    // The step's two passes over the bodies, here so each body's sync is inlined into its loop.
    static void SyncFromTransforms(std::span<Rigidbody2D* const> bodies);
    static void SyncToTransforms(std::span<Rigidbody2D* const> bodies);
    // The Box2D world went with its bodies.
    void ForgetBody() { body_ = nullptr; }

  private:
    void SyncToTransform();
    void ReleaseBody();
    void ApplyType();

    // What the step after Box2D's reads of every body comes first, to share a cache line.
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    // The transform's version right after a step last wrote it: unchanged since, and with the
    // body where it was, a write would put back what is there.
    unsigned writtenVersion_ = 0;
    bool writtenKnown_ = false;
    bool versionKnown_ = false;
    // Counted among the transforms the 2D world watches.
    bool watching_ = false;
    // The body's pose (metres, radians) when it was last written to the transform.
    Vector2 readPosition_{Mathf::Infinity, Mathf::Infinity};
    float readAngle_ = 0.0f;
    // The transform's version when the body and it last agreed: unchanged, there is nothing to read.
    unsigned comparedVersion_ = 0;
    Vector3 writtenPosition_;
    Quaternion writtenRotation_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
};

}  // namespace engine
