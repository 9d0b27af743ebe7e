/*
 * Keeps one Box2D body in step with one transform, converting between engine units and degrees on
 * one side and metres and radians on the other. Setters store their value and pass it to the body
 * if there is one; EnsureBody builds a body from the stored values. Around each Box2D step,
 * SyncFromTransforms first carries outside transform changes into the bodies, then
 * SyncToTransforms writes the resulting poses back. The two passes share the last written pose and
 * the transform's version numbers, which is how a pass tells an outside move from its own write.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

namespace {

// Multiply by M to enter Box2D and divide by M to leave it: a position of 12 units is 1.5 m, and 1
// m/s is 8 units a second.
constexpr float M = Physics2D::kMetersPerUnit;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached just for a value outside the enum.
    return b2_dynamicBody;
}

float AngleOf(const Quaternion& rotation) {
    // EulerAngles gives degrees, Box2D takes radians; tilt about x and y does not reach the body.
    return rotation.EulerAngles().z * Mathf::Deg2Rad;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    ReleaseBody();
}

void Rigidbody2D::Awake() {
    Physics2D::Register(this);
    // The world skips reading the bodies' transforms while none of them changed.
    transform().Watch(Physics2D::BodyWatch());
    // Lets ReleaseBody undo the watch exactly once, and not at all for a component that never
    // awoke.
    watching_ = true;
    EnsureBody();
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    Physics2D::BodyEnabled();
    if (b2Body* body = Body()) {
        SyncFromTransform();
        body->SetEnabled(true);
    }
}

void Rigidbody2D::OnDisable() {
    if (b2Body* body = Body()) body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    ReleaseBody();
}

// Runs from OnDestroy and again from the destructor. The cleared flag and pointer keep the second
// run from unwatching or destroying twice.
void Rigidbody2D::ReleaseBody() {
    Physics2D::Unregister(this);
    if (watching_) transform().Unwatch(Physics2D::BodyWatch());
    watching_ = false;
    if (body_) Physics2D::DestroyBody(body_, Physics2D::Generation());
    body_ = nullptr;
}

void Rigidbody2D::EnsureBody() {
    if (Body()) return;
    const Transform& t = transform();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position.Set(t.position().x * M, t.position().y * M);
    def.angle = AngleOf(t.rotation());
    // The last velocity set, not the last one simulated, so a body created again starts from that
    // value.
    def.linearVelocity.Set(pendingVelocity_.x * M, pendingVelocity_.y * M);
    def.angularVelocity = pendingAngularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    // Racers touch nothing for long stretches; a sleeping body would ignore its gravity steering.
    def.allowSleep = false;
    // The body stays out of the simulation until OnEnable switches it on.
    def.enabled = false;
    body_ = Physics2D::CreateBody(&def);
    // On the world's list from the moment it has a body, whoever asked for it first: a Reset clears it.
    Physics2D::Register(this);
    // The body starts at this pose, so the first comparison in SyncFromTransform must not take it
    // for a move.
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    ApplyMass();
}

void Rigidbody2D::ApplyType() {
    if (b2Body* body = Body()) {
        body->SetType(ToBox2D(type_));
        // Box2D recomputes the mass from the shapes when the type changes, so mass_ has to be put
        // back.
        ApplyMass();
    }
}

void Rigidbody2D::ApplyMass() {
    b2Body* body = Body();
    if (!body || type_ != RigidbodyType2D::Dynamic) return;
    // Without this, GetMassData would return the total set by an earlier call instead of what the
    // shapes give.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // The inertia is scaled while data.mass still holds the shapes' mass. Shapes of mass 2 and
    // inertia 0.5 with mass_ 6 give a factor of 3, hence inertia 1.5 and mass 6.
    if (data.mass > 0.0f) {
        // Shapes give the distribution, the body's mass value its total.
        data.I *= mass_ / data.mass;
        data.mass = mass_;
    } else {
        data.mass = mass_;
        data.center.SetZero();
        // With no mass from shapes, the body turns like a solid disc one unit across: half the
        // mass times the radius squared, the radius being 0.0625 m.
        data.I = mass_ * 0.5f * (0.5f * M) * (0.5f * M);
    }
    body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    ApplyType();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero and negative masses become 0.0001, so the total handed to Box2D stays positive.
    mass_ = Mathf::Max(mass, 0.0001f);
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (b2Body* body = Body()) body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (b2Body* body = Body()) body->SetAngularDamping(drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = Body()) body->SetGravityScale(scale);
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* body = Body()) return Vector2(body->GetLinearVelocity().x, body->GetLinearVelocity().y) / M;
    return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    pendingVelocity_ = velocity;
    if (b2Body* body = Body()) body->SetLinearVelocity(b2Vec2(velocity.x * M, velocity.y * M));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* body = Body()) return body->GetAngularVelocity() * Mathf::Rad2Deg;
    return pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (b2Body* body = Body()) body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* body = Body()) return Vector2(body->GetPosition().x, body->GetPosition().y) / M;
    return transform().position();
}

void Rigidbody2D::SetPosition(const Vector2& position) {
    Vector3 p = transform().position();
    p.x = position.x;
    p.y = position.y;
    transform().SetPosition(p);
    if (b2Body* body = Body()) {
        body->SetTransform(b2Vec2(position.x * M, position.y * M), body->GetAngle());
        // A transform that gives p back at the next step then counts as not moved.
        writtenPosition_ = p;
    }
}

float Rigidbody2D::rotation() const {
    // The body's angle is not wrapped: after SetRotation(450) this gives about 450, while a
    // quaternion cannot tell that from 90.
    if (b2Body* body = Body()) return body->GetAngle() * Mathf::Rad2Deg;
    return transform().rotation().EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    // Replaces the whole rotation, so a tilt about x or y is lost.
    transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    if (b2Body* body = Body()) {
        body->SetTransform(body->GetPosition(), degrees * Mathf::Deg2Rad);
        writtenRotation_ = transform().rotation();
    }
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    // Box2D itself leaves all but a dynamic body alone.
    b2Body* body = Body();
    // Unlike a velocity, a force given before the body exists is dropped.
    if (!body) return;
    // Mass is not scaled, so force over mass is an acceleration in units: force 8 on mass 1
    // becomes 1 m/s², which is 8 units/s².
    const b2Vec2 f(force.x * M, force.y * M);
    if (mode == ForceMode2D::Force)
        body->ApplyForceToCenter(f, true);
    else
        body->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body) return;
    // Torque is force times length: two factors of the unit scale.
    const float t = torque * M * M;
    if (mode == ForceMode2D::Force)
        body->ApplyTorque(t, true);
    else
        body->ApplyAngularImpulse(t, true);
}

void Rigidbody2D::SyncFromTransforms(std::span<Rigidbody2D* const> bodies) {
    for (Rigidbody2D* body : bodies)
        body->SyncFromTransform();
}

void Rigidbody2D::SyncFromTransform() {
    b2Body* body = Body();
    if (!body || !body->IsEnabled()) return;
    const Transform& t = transform();
    if (versionKnown_ && t.Version() == comparedVersion_) return;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    // A change in z alone does not move the body.
    const bool moved = p.x != writtenPosition_.x || p.y != writtenPosition_.y;
    const bool turned = !(q == writtenRotation_);
    if (moved || turned) {
        // A body that was only moved keeps its own angle, spared the rounding and wrapping of a
        // trip through the quaternion.
        body->SetTransform(b2Vec2(p.x * M, p.y * M), turned ? AngleOf(q) : body->GetAngle());
        writtenPosition_ = p;
        writtenRotation_ = q;
    }
    // Stored even when nothing moved, so a change of no concern to the body is compared once and
    // not at every step.
    comparedVersion_ = t.Version();
    versionKnown_ = true;
}

void Rigidbody2D::SyncToTransform() {
    b2Body* body = Body();
    if (!body || !body->IsEnabled()) return;
    Transform& t = transform();
    if (type_ == RigidbodyType2D::Static) {
        // Composed, so that the next move of it is counted and read at the next step.
        (void)t.position();
        return;
    }
    const b2Vec2 at = body->GetPosition();
    const float angle = body->GetAngle();
    // A body at rest under an untouched transform would write back what is there.
    if (writtenKnown_ && t.Version() == writtenVersion_ && at.x == readPosition_.x &&
        at.y == readPosition_.y && angle == readAngle_)
        return;
    readPosition_ = Vector2(at.x, at.y);
    readAngle_ = angle;
    // Read first so that the transform's z survives the write.
    Vector3 p = t.position();
    p.x = at.x / M;
    p.y = at.y / M;
    // The turn about z straight from the body's angle, with no round trip through degrees.
    const float half = angle * 0.5f;
    const Quaternion q(0.0f, 0.0f, std::sin(half), std::cos(half));
    if (t.SetPositionAndRotation(p, q)) {
        writtenPosition_ = p;
        writtenRotation_ = q;
    } else {
        // Keeps what the transform reports, so that a difference from p or q is not taken for an
        // outside move at the next step.
        writtenPosition_ = t.position();
        writtenRotation_ = t.rotation();
    }
    // Taken after the write, so this pass's own change does not look like someone else's.
    writtenVersion_ = comparedVersion_ = t.Version();
    writtenKnown_ = versionKnown_ = true;
}

// Flattened: each body's sync runs inside the loop, with no call per body.
[[gnu::flatten]] void Rigidbody2D::SyncToTransforms(std::span<Rigidbody2D* const> bodies) {
    for (Rigidbody2D* body : bodies)
        body->SyncToTransform();
}

}  // namespace engine
