/*
 * Keeps one Box2D fixture in step with a collider component, hosted by the object's Rigidbody2D or
 * by a static body the collider makes for itself. Enabling builds the fixture and disabling
 * removes it, while a body of its own stays for reuse until the collider is destroyed. Physics2D
 * calls back before a step to push layer changes and transform moves into the world. Box2D
 * pointers are valid only while generation_ equals Physics2D::Generation(), so the code compares
 * the two before using them.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float M = Physics2D::kMetersPerUnit;

float AngleOf(const Transform& t) {
    return t.rotation().EulerAngles().z * Mathf::Deg2Rad;
}

}  // namespace

// Repeats OnDestroy's teardown; after it has run, the fixture and body are already null and each
// step finds nothing to do.
Collider2D::~Collider2D() {
    Physics2D::Unregister(this);
    DestroyFixture();
    if (ownBody_) Physics2D::DestroyBody(ownBody_, generation_);
    SetOwnBody(nullptr);
}

void Collider2D::Awake() {
    Physics2D::Register(this);
}

void Collider2D::OnEnable() {
    CreateFixture();
}

void Collider2D::OnDisable() {
    DestroyFixture();
}

void Collider2D::OnDestroy() {
    Physics2D::Unregister(this);
    DestroyFixture();
    // The generation goes along so that a body lost with an earlier world is ignored rather than
    // handed back as a spare.
    if (ownBody_) Physics2D::DestroyBody(ownBody_, generation_);
    SetOwnBody(nullptr);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

// Watching_ keeps Watch and Unwatch paired: replacing one body with another does not watch the
// transform twice.
void Collider2D::SetOwnBody(b2Body* body) {
    if (body == ownBody_) return;
    ownBody_ = body;
    // A body of its own follows the transform, which the world then watches with the bodies'.
    if (ownBody_ && !watching_) transform().Watch(Physics2D::BodyWatch());
    if (!ownBody_ && watching_) transform().Unwatch(Physics2D::BodyWatch());
    watching_ = ownBody_ != nullptr;
    Physics2D::OwnBodyChanged();
}

b2Body* Collider2D::HostBody() const {
    if (generation_ != Physics2D::Generation()) return nullptr;
    if (ownBody_) return ownBody_;
    return fixture_ ? fixture_->GetBody() : nullptr;
}

void Collider2D::CreateFixture() {
    // Reset already freed the old world's fixture and body, so these pointers are dropped, not
    // destroyed.
    if (generation_ != Physics2D::Generation()) {
        fixture_ = nullptr;
        SetOwnBody(nullptr);
    }
    if (fixture_) return;
    b2Body* host = nullptr;
    if (Rigidbody2D* body = attachedRigidbody()) {
        body->EnsureBody();
        host = body->Body();
    } else {
        if (!ownBody_) {
            // Kept while the collider lives, so a pooled trigger never makes a body twice.
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(transform().position().x * M, transform().position().y * M);
            def.angle = AngleOf(transform());
            SetOwnBody(Physics2D::CreateBody(&def));
            writtenPosition_ = transform().position();
            writtenAngle_ = def.angle;
            // Makes FollowTransform compare the pose once and record the transform's version,
            // whatever comparedVersion_ held before.
            versionKnown_ = false;
        }
        host = ownBody_;
        ownBody_->SetEnabled(true);
    }
    // Must precede SyncToWorld, which does nothing while the generations differ.
    generation_ = Physics2D::Generation();
    if (!host) return;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    def.shape = BuildShape(M, polygon, circle);
    def.isSensor = isTrigger;
    def.density = 1.0f;
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    appliedLayer_ = gameObject()->layer;
    fixture_ = host->CreateFixture(&def);
    // Box2D recomputes a body's mass when a fixture with density is added, so ApplyMass has to
    // come afterwards.
    if (Rigidbody2D* body = attachedRigidbody()) body->ApplyMass();
    // Catches up with moves made while a reused body had no fixture to follow them.
    SyncToWorld();
}

void Collider2D::DestroyFixture() {
    if (!fixture_) return;
    if (generation_ == Physics2D::Generation()) {
        b2Body* host = fixture_->GetBody();
        // The contacts this ends are reported at the next step as exits.
        host->DestroyFixture(fixture_);
        if (host == ownBody_)
            ownBody_->SetEnabled(false);
        else if (Rigidbody2D* body = attachedRigidbody())
            body->ApplyMass();
    }
    fixture_ = nullptr;
}

void Collider2D::ForgetFixture() {
    fixture_ = nullptr;
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger = trigger;
    if (fixture_ && generation_ == Physics2D::Generation()) fixture_->SetSensor(trigger);
}

void Collider2D::Refilter() {
    if (fixture_ && generation_ == Physics2D::Generation()) fixture_->Refilter();
}

void Collider2D::SyncToWorld() {
    if (!fixture_ || generation_ != Physics2D::Generation()) return;
    if (gameObject()->layer != appliedLayer_) {
        // Stored before Refilter because the contact filter reads AppliedLayer, not the object's
        // layer.
        appliedLayer_ = gameObject()->layer;
        fixture_->Refilter();
    }
    FollowTransform();
}

void Collider2D::FollowTransform() {
    if (!ownBody_ || !fixture_ || generation_ != Physics2D::Generation()) return;
    const Transform& t = transform();
    if (versionKnown_ && t.Version() == comparedVersion_) return;
    const Vector3 p = t.position();
    const float angle = AngleOf(t);
    comparedVersion_ = t.Version();
    versionKnown_ = true;
    // A move along z alone ends here, leaving the body untouched.
    if (p.x == writtenPosition_.x && p.y == writtenPosition_.y && angle == writtenAngle_) return;
    ownBody_->SetTransform(b2Vec2(p.x * M, p.y * M), angle);
    writtenPosition_ = p;
    writtenAngle_ = angle;
}

Bounds Collider2D::bounds() const {
    // From the transform rather than the body: a trigger moved this frame reports its new place.
    const Transform& t = transform();
    const float angle = AngleOf(t);
    const Vector2 e = LocalExtents();
    const float c = Mathf::Abs(Mathf::Cos(angle)), s = Mathf::Abs(Mathf::Sin(angle));
    // Half sizes of the upright box around the turned one: extents (1, 0.5) at 90 degrees give
    // (0.5, 1).
    const Vector2 half(e.x * c + e.y * s, e.x * s + e.y * c);
    const float ca = Mathf::Cos(angle), sa = Mathf::Sin(angle);
    const Vector2 rotatedOffset(offset.x * ca - offset.y * sa, offset.x * sa + offset.y * ca);
    const Vector3 centre = t.position() + Vector3(rotatedOffset);
    return Bounds(Vector3(centre.x, centre.y, t.position().z), Vector3(half.x * 2.0f, half.y * 2.0f, 0.0f));
}

}  // namespace engine
