#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

struct PendingContact {
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    Kind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Vector2 relativeVelocityOfA;  // b's velocity minus a's, game units
    Vector2 point;
    bool hasPoint;
};

class LayerFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return Physics2D::ShouldCollide(ColliderOf(a)->AppliedLayer(), ColliderOf(b)->AppliedLayer());
    }
};

class Listener : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }
    std::vector<PendingContact> pending;
    // Contacts that end because a body is torn down are not game events.
    int silenced = 0;

  private:
    void Queue(b2Contact* contact, bool begin);
};

class Goodbye : public b2DestructionListener {
  public:
    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override { ColliderOf(fixture)->ForgetFixture(); }
};

struct State {
    std::unique_ptr<b2World> world;
    Goodbye goodbye;
    LayerFilter filter;
    Listener listener;
    std::vector<PendingContact> delivering;
    std::uint32_t ignoreMask[Physics2D::kLayerCount] = {};
    Vector2 gravity{0.0f, -9.81f};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // The colliders with a static body of their own, which follows their transform, in the order
    // they have in `colliders` (so their moves reach Box2D in the same order either way).
    std::vector<Collider2D*> following;
    bool followingStale = true;
    // The count of layer changes when every fixture last took its object's layer.
    unsigned appliedLayers = 0;
    bool layersApplied = false;
    // The count of changes to the bodies' transforms when every body last agreed with its transform.
    unsigned agreedMoves = 0;
    bool bodiesAgree = false;
    // Bodies given back, kept for reuse: scenes reload every race, and a race
    // must not make bodies once the first one has.
    std::vector<b2Body*> spare;
    int bodiesCreated = 0;
    // Moves on at every Reset, so a body from an earlier world knows it is gone.
    int generation = 0;
    int bodyWatch = Transform::OpenWatchChannel();
};

// Destroyed after the context's objects, which give their bodies back on the way.
State& S() {
    return Current<State>();
}

void Listener::Queue(b2Contact* contact, bool begin) {
    if (silenced > 0) return;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    const bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    PendingContact entry{};
    entry.a = a;
    entry.b = b;
    if (sensor)
        entry.kind = begin ? PendingContact::Kind::TriggerEnter : PendingContact::Kind::TriggerExit;
    else
        entry.kind = begin ? PendingContact::Kind::CollisionEnter : PendingContact::Kind::CollisionExit;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    b2Vec2 va = bodyA->GetLinearVelocity();
    b2Vec2 vb = bodyB->GetLinearVelocity();
    // Sensor contacts carry no manifold points; solid ones use the velocity at the point.
    if (!sensor && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const b2Vec2 p = manifold.points[0];
        va = bodyA->GetLinearVelocityFromWorldPoint(p);
        vb = bodyB->GetLinearVelocityFromWorldPoint(p);
        entry.point = Vector2(p.x, p.y) / Physics2D::kMetersPerUnit;
        entry.hasPoint = true;
    }
    entry.relativeVelocityOfA = Vector2(vb.x - va.x, vb.y - va.y) / Physics2D::kMetersPerUnit;
    pending.push_back(std::move(entry));
}

// One handler list per nesting depth, kept between steps: a handler may cause another delivery. A
// handler is kept beside its component, whose handle says whether it still lives.
template <class Handler>
struct HandlerLists {
    struct Entry {
        Ref<Component> component;
        Handler* handler;
    };
    std::vector<std::vector<Entry>> lists;
    int depth = 0;
};

template <class Handler>
HandlerLists<Handler>& Handlers() {
    return Current<HandlerLists<Handler>>();
}

// The handlers on the collider's object and on its body's, given the collider's body.
template <class Handler, class Fn>
void ForEachHandler(Collider2D* collider, Rigidbody2D* body, Fn&& fn) {
    GameObject* own = collider->gameObject();
    GameObject* objects[2] = {own, body && body->gameObject() != own ? body->gameObject() : nullptr};
    for (GameObject* object : objects) {
        if (!object || object->IsDestroyPending() || !object->activeInHierarchy()) continue;
        HandlerLists<Handler>& lists = Handlers<Handler>();
        if (static_cast<int>(lists.lists.size()) <= lists.depth) lists.lists.emplace_back();
        const int depth = lists.depth++;
        lists.lists[depth].clear();
        for (const auto& c : object->Components())
            if (auto* handler = dynamic_cast<Handler*>(c.get()); handler && !c->IsDestroyPending())
                lists.lists[depth].push_back({c.get(), handler});
        // Indexed, not held by reference: a nested delivery may grow the outer list.
        for (size_t i = 0; i < lists.lists[depth].size(); ++i)
            if (lists.lists[depth][i].component) fn(*lists.lists[depth][i].handler);
        lists.lists[depth].clear();
        --lists.depth;
    }
}

void DeliverCollision(const PendingContact& e, Collider2D* self, Collider2D* other, Vector2 relative) {
    Collision2D collision;
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other->attachedRigidbody();
    collision.otherRigidbody = self->attachedRigidbody();
    collision.relativeVelocity = relative;
    collision.point = e.point;
    collision.hasPoint = e.hasPoint;
    const bool enter = e.kind == PendingContact::Kind::CollisionEnter;
    ForEachHandler<ICollisionHandler2D>(self, collision.otherRigidbody, [&](ICollisionHandler2D& h) {
        if (enter)
            h.OnCollisionEnter2D(collision);
        else
            h.OnCollisionExit2D(collision);
    });
}

void DeliverTrigger(const PendingContact& e, Collider2D* self, Collider2D* other) {
    const bool enter = e.kind == PendingContact::Kind::TriggerEnter;
    Ref<Collider2D> otherRef(other);
    ForEachHandler<ITriggerHandler2D>(self, self->attachedRigidbody(), [&](ITriggerHandler2D& h) {
        if (!otherRef) return;
        if (enter)
            h.OnTriggerEnter2D(other);
        else
            h.OnTriggerExit2D(other);
    });
}

void Deliver() {
    // Swapped with a buffer kept for the purpose, so neither list is made afresh.
    auto& events = S().delivering;
    events.swap(S().listener.pending);
    for (const PendingContact& e : events) {
        const bool trigger =
            e.kind == PendingContact::Kind::TriggerEnter || e.kind == PendingContact::Kind::TriggerExit;
        // Each side may destroy the other while it handles the contact: re-check before each.
        if (e.a && e.b) {
            if (trigger)
                DeliverTrigger(e, e.a.Get(), e.b.Get());
            else
                DeliverCollision(e, e.a.Get(), e.b.Get(), e.relativeVelocityOfA);
        }
        if (e.a && e.b) {
            if (trigger)
                DeliverTrigger(e, e.b.Get(), e.a.Get());
            else
                DeliverCollision(e, e.b.Get(), e.a.Get(), -e.relativeVelocityOfA);
        }
    }
    events.clear();
}

}  // namespace

namespace {

// Box2D registers its contact kinds in a table of its own when it makes its first contact. Made
// here, once for the process, before the first world of any context: worlds on several threads
// then only read the table.
void RegisterContactKinds() {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    for (int i = 0; i < 2; ++i)
        world.CreateBody(&definition)->CreateFixture(&circle, 1.0f);
    world.Step(0.01f, 1, 1);
}

}  // namespace

b2World& Physics2D::World() {
    State& s = S();
    if (!s.world) {
        static const bool registered = (RegisterContactKinds(), true);
        static_cast<void>(registered);
        const float m = kMetersPerUnit;
        s.world = std::make_unique<b2World>(b2Vec2(s.gravity.x * m, s.gravity.y * m));
        s.world->SetContactFilter(&s.filter);
        s.world->SetContactListener(&s.listener);
        s.world->SetDestructionListener(&s.goodbye);
        // Room for a crowded step's contacts up front rather than on the first crowded step.
        s.listener.pending.reserve(256);
        s.delivering.reserve(256);
    }
    return *s.world;
}

b2Body* Physics2D::CreateBody(const void* definition) {
    const auto& def = *static_cast<const b2BodyDef*>(definition);
    State& s = S();
    if (s.spare.empty()) {
        ++s.bodiesCreated;
        return World().CreateBody(&def);
    }
    b2Body* body = s.spare.back();
    s.spare.pop_back();
    body->SetType(def.type);
    body->SetTransform(def.position, def.angle);
    body->SetLinearVelocity(def.linearVelocity);
    body->SetAngularVelocity(def.angularVelocity);
    body->SetLinearDamping(def.linearDamping);
    body->SetAngularDamping(def.angularDamping);
    body->SetGravityScale(def.gravityScale);
    body->SetSleepingAllowed(def.allowSleep);
    body->SetFixedRotation(def.fixedRotation);
    body->SetBullet(def.bullet);
    body->SetAwake(true);
    body->SetEnabled(def.enabled);
    return body;
}

void Physics2D::DestroyBody(b2Body* body, int generation) {
    State& s = S();
    if (!body || generation != s.generation || !s.world) return;
    ++s.listener.silenced;
    while (b2Fixture* fixture = body->GetFixtureList()) {
        ColliderOf(fixture)->ForgetFixture();
        body->DestroyFixture(fixture);
    }
    body->SetEnabled(false);
    --s.listener.silenced;
    s.spare.push_back(body);
}

void Physics2D::Register(Rigidbody2D* body) {
    auto& list = S().bodies;
    if (std::find(list.begin(), list.end(), body) == list.end()) list.push_back(body);
    S().bodiesAgree = false;
}

void Physics2D::Unregister(Rigidbody2D* body) {
    auto& list = S().bodies;
    list.erase(std::remove(list.begin(), list.end(), body), list.end());
}

void Physics2D::Register(Collider2D* collider) {
    auto& list = S().colliders;
    if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
    S().followingStale = true;
}

void Physics2D::Unregister(Collider2D* collider) {
    auto& list = S().colliders;
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
    S().followingStale = true;
}

int Physics2D::BodyWatch() {
    return S().bodyWatch;
}

int Physics2D::Generation() {
    return S().generation;
}

void Physics2D::BodyEnabled() {
    S().bodiesAgree = false;
}

void Physics2D::OwnBodyChanged() {
    S().followingStale = true;
    S().bodiesAgree = false;
}

Vector2 Physics2D::gravity() {
    return S().gravity;
}

void Physics2D::SetGravity(const Vector2& gravity) {
    S().gravity = gravity;
    if (S().world) S().world->SetGravity(b2Vec2(gravity.x * kMetersPerUnit, gravity.y * kMetersPerUnit));
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return;
    auto& mask = S().ignoreMask;
    if (ignore) {
        mask[layerA] |= 1u << layerB;
        mask[layerB] |= 1u << layerA;
    } else {
        mask[layerA] &= ~(1u << layerB);
        mask[layerB] &= ~(1u << layerA);
    }
    // Existing contacts between the two layers are re-tested at the next step.
    for (Collider2D* c : S().colliders)
        c->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !ShouldCollide(layerA, layerB);
}

bool Physics2D::ShouldCollide(int layerA, int layerB) {
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount) return true;
    return (S().ignoreMask[layerA] & (1u << layerB)) == 0;
}

void Physics2D::Simulate(float deltaSeconds) {
    State& s = S();
    if (s.bodies.empty() && s.colliders.empty()) return;
    // Unless a body's transform (or that of a collider with a body of its own) changed since the bodies
    // last wrote theirs, there is nothing to read.
    const bool moved = !s.bodiesAgree || Transform::WatchedChanges(s.bodyWatch) != s.agreedMoves;
    if (moved) Rigidbody2D::SyncFromTransforms(s.bodies);
    if (!s.layersApplied || ObjectLayer::Changes() != s.appliedLayers) {
        s.appliedLayers = ObjectLayer::Changes();
        s.layersApplied = true;
        for (Collider2D* collider : s.colliders)
            collider->SyncToWorld();
    } else if (moved) {
        // No layer changed: only the colliders with bodies of their own have anything to follow.
        if (s.followingStale) {
            s.following.clear();
            for (Collider2D* collider : s.colliders)
                if (collider->HasOwnBody()) s.following.push_back(collider);
            s.followingStale = false;
        }
        for (Collider2D* collider : s.following)
            collider->FollowTransform();
    }
    World().Step(deltaSeconds, kVelocityIterations, kPositionIterations);
    Rigidbody2D::SyncToTransforms(s.bodies);
    // Every watched transform is composed now, so a move made from here on is counted.
    s.agreedMoves = Transform::WatchedChanges(s.bodyWatch);
    s.bodiesAgree = true;
    Deliver();
}

void Physics2D::Reset() {
    State& s = S();
    s.listener.pending.clear();
    ++s.listener.silenced;
    s.world.reset();
    --s.listener.silenced;
    ++s.generation;
    s.spare.clear();
    for (Rigidbody2D* body : s.bodies)
        body->ForgetBody();
    s.bodies.clear();
    s.colliders.clear();
    s.following.clear();
    s.followingStale = true;
    s.layersApplied = s.bodiesAgree = false;
    std::fill(std::begin(s.ignoreMask), std::end(s.ignoreMask), 0u);
    s.gravity = Vector2(0.0f, -9.81f);
    s.bodiesCreated = 0;
}

int Physics2D::BodiesCreated() {
    return S().bodiesCreated;
}

int Physics2D::BodyCount() {
    return S().world ? S().world->GetBodyCount() - static_cast<int>(S().spare.size()) : 0;
}

void Physics2D::Install() {
    Application::SetHook(FrameStage::AfterFixedUpdate, "physics2d", [] { Simulate(Time::FixedDeltaTime()); });
}

}  // namespace engine

// Box2D times every step, its collision and solve phases and each island for b2Profile, with
// two gettimeofday calls per timer: an eighth of a headless race, for figures nothing reads.
// The library calls its timer through the symbol table, so these definitions stand in for
// Debian's in every world of the process (ours and the benchmarks' bare one alike); the
// profile reads zero and every other clock in the process is untouched.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
