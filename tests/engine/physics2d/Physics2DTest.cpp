/*
 * Runs small Box2D scenes through the engine's components and checks contacts, layers, profiling,
 * and how transforms and bodies keep in step. Many scenes are balls of radius 1 without gravity:
 * Ball builds one and stores its velocity, a frame runs, and Launch then hands the stored
 * velocities over. The Listener on each ball records what it was told, so both sides of a contact
 * can be compared. Tests with several rounds destroy their objects or reset the physics world in
 * between, so that one round's bodies do not meet the next one's.
 */
#include <sys/time.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/engine/EngineTestWorld.h"
#include "tests/engine/FreshContexts.h"

namespace {

using engine::Vector2;

struct Listener : engine::Component, engine::ICollisionHandler2D, engine::ITriggerHandler2D {
    std::vector<engine::Collision2D> hits;
    int triggers = 0;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { hits.push_back(c); }
    void OnTriggerEnter2D(engine::Collider2D*) override { ++triggers; }
};

class Physics : public EngineTestWorld {
  protected:
    void SetUp() override {
        EngineTestWorld::SetUp();
        // Without gravity a launched ball keeps its velocity until it hits something, which the
        // distances and times in the tests rely on.
        engine::Physics2D::SetGravity(Vector2(0.0f, 0.0f));
    }

    Listener* Ball(const char* name, Vector2 at, Vector2 velocity, int layer, bool trigger = false) {
        // Open until the return, so body, shape, radius, trigger flag and listener are all in
        // place before the batch closes.
        engine::ActivationBatch batch;
        auto* object = engine::GameObject::Create(name);
        object->layer = layer;
        object->transform().localPosition = engine::Vector3(at.x, at.y, 0.0f);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        auto* shape = object->AddComponent<engine::CircleCollider2D>();
        shape->radius = 1.0f;
        shape->isTrigger = trigger;
        auto* listener = object->AddComponent<Listener>();
        pending_.push_back({body, velocity});
        return listener;
    }

    // Called once a frame has run since Ball. The list is emptied so that a later Launch does not
    // touch bodies destroyed in between, as in the second round of the layer test.
    void Launch() {
        for (auto& [body, velocity] : pending_)
            body->SetVelocity(velocity);
        pending_.clear();
    }

  private:
    std::vector<std::pair<engine::Rigidbody2D*, Vector2>> pending_;
};

TEST_F(Physics, ContactsReportTheOtherBodyAndTheApproachFromItsSide) {
    Listener* front = Ball("front", {0, 0}, {0, 0}, 11);
    // Centres 4 apart with radius 1 each leave a gap of 2, closed in 0.2 s at speed 10, within the
    // one second run below.
    Listener* back = Ball("back", {0, -4}, {0, 10}, 11);
    RunFrames(1);
    Launch();
    RunSeconds(1.0);
    ASSERT_EQ(front->hits.size(), 1u);
    ASSERT_EQ(back->hits.size(), 1u);
    EXPECT_EQ(front->hits[0].rigidbody->gameObject(), back->gameObject());
    // The struck racer sees the striker coming at it up the slide, the striker the reverse.
    EXPECT_GT(front->hits[0].relativeVelocity.y, 5.0f);
    EXPECT_LT(back->hits[0].relativeVelocity.y, -5.0f);
}

TEST_F(Physics, IgnoredLayersPassThroughAndTriggersOnlyReport) {
    engine::Physics2D::IgnoreLayerCollision(11, 12, true);
    Listener* ground = Ball("ground", {0, 0}, {0, 0}, 11);
    Listener* jumper = Ball("jumper", {0, -4}, {0, 10}, 12);
    // On the jumper's own layer, so the ignored pair 11 and 12 does not cover it. At speed 10 the
    // jumper goes from -4 to about 11 in 1.5 s, past the ground and through the gate at 6.
    Listener* gate = Ball("gate", {0, 6}, {0, 0}, 12, true);
    RunFrames(1);
    Launch();
    RunSeconds(1.5);
    EXPECT_TRUE(ground->hits.empty());
    EXPECT_TRUE(jumper->hits.empty());
    EXPECT_GT(jumper->transform().position().y, 5.0f);  // it flew through
    EXPECT_EQ(gate->triggers, 1);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(11, 11));
}

// Reads gettimeofday, the call Box2D's own timer uses on Unix systems, so the test sees whether
// that clock still runs for others. The seconds are widened first, as their count in microseconds
// would overflow 32 bits.
long long MicrosNow() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec;
}

TEST_F(Physics, Box2DProfilesNothingWhileTheProcessClockRunsOn) {
    // A crowd that collides, so every phase Box2D would time has work to do.
    for (int i = 0; i < 40; ++i)
        Ball("crowd", {static_cast<float>(i % 8) * 1.5f, static_cast<float>(i / 8) * 1.5f},
             {static_cast<float>(4 - i % 8), static_cast<float>(2 - i / 8)}, 11);
    // The balls stand 1.5 apart in eight columns and five rows, so neighbours of radius 1 overlap
    // from the start. Their velocities point at the middle: ball 0 gets (4, 2), ball 39 in the far
    // corner (-3, -2).
    RunFrames(1);
    Launch();
    const long long before = MicrosNow();
    RunFrames(120);
    const long long after = MicrosNow();

    const b2Profile& profile = engine::Physics2D::World().GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.collide, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.solveInit + profile.solveVelocity + profile.solvePosition, 0.0f);
    EXPECT_EQ(profile.broadphase + profile.solveTOI, 0.0f);
    // A fresh timer must read zero too: then it is the timer that stands still, not just a profile
    // that was never filled.
    b2Timer timer;
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
    // Nothing else in the process lost its clock: a hundred crowded steps take real time.
    EXPECT_GT(after, before);
}

}  // namespace

namespace {

// A spinning, sliding body's transform follows it under a plain parent and under a moved and turned one.
TEST_F(Physics, TransformsFollowTheBodyUnderAnyParent) {
    struct Case {
        engine::Vector3 parentPosition;
        float parentTurn;
    };
    // The first parent changes nothing, the second shifts, the third also turns by 30 degrees, so
    // the body's world pose has to be brought into the parent's space to come out right.
    for (Case c : {Case{{0, 0, 0}, 0.0f}, Case{{3, -2, 1}, 0.0f}, Case{{1, 1, 0}, 30.0f}}) {
        engine::GameObject* parent = nullptr;
        engine::GameObject* object = nullptr;
        engine::Rigidbody2D* body = nullptr;
        {
            engine::ActivationBatch batch;
            parent = engine::GameObject::Create("parent");
            parent->transform().localPosition = c.parentPosition;
            parent->transform().localRotation = engine::Quaternion::Euler(0.0f, 0.0f, c.parentTurn);
            object = engine::GameObject::Create("body", parent);
            body = object->AddComponent<engine::Rigidbody2D>();
            object->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        }
        RunFrames(1);
        body->SetVelocity({2.0f, -3.0f});
        body->SetAngularVelocity(90.0f);
        RunSeconds(0.5);
        const engine::Transform& t = object->transform();
        const Vector2 p = body->position();
        EXPECT_NEAR(t.position().x, p.x, 1e-4f) << c.parentTurn;
        EXPECT_NEAR(t.position().y, p.y, 1e-4f) << c.parentTurn;
        const engine::Quaternion expected = engine::Quaternion::Euler(0.0f, 0.0f, body->rotation());
        // A quaternion and its negative are the same turn, so only the size of the dot product
        // counts; 1 means equal.
        EXPECT_GT(std::abs(engine::Quaternion::Dot(t.rotation(), expected)), 1.0f - 1e-6f) << c.parentTurn;
        // 90 degrees a second for half a second make about 45.
        EXPECT_GT(body->rotation(), 40.0f) << "it turned";
        engine::Destroy(parent);
        RunFrames(1);
    }
}

}  // namespace

namespace {

// The world reads the bodies' transforms only after one of them changed: every way of moving a body
// at rest between steps still puts its Box2D body where its transform is.
TEST_F(Physics, BodiesAtRestTakeEveryMoveOfTheirTransforms) {
    struct Case {
        const char* move;
        void (*apply)(engine::GameObject& parent, engine::GameObject& object, engine::Rigidbody2D& body);
    };
    // Parent and body both start without an offset, so moving either one alone puts the body at
    // this point.
    const engine::Vector3 target(5.0f, -3.0f, 0.0f);
    // apply is a plain function pointer, so the lambdas cannot capture target and read it from
    // this static instead.
    static engine::Vector3 to;
    to = target;
    const Case cases[] = {
        {"transform written", [](engine::GameObject&, engine::GameObject& o,
                                 engine::Rigidbody2D&) { o.transform().SetPosition(to); }},
        {"parent moved", [](engine::GameObject& p, engine::GameObject&,
                            engine::Rigidbody2D&) { p.transform().localPosition = to; }},
        {"moved while disabled",
         [](engine::GameObject&, engine::GameObject& o, engine::Rigidbody2D& b) {
             // A frame runs on either side of the move, so steps pass with the body disabled and
             // the new place must be picked up once it is enabled again.
             b.SetEnabled(false);
             engine::Application::RunFrame(0.1f);
             o.transform().SetPosition(to);
             engine::Application::RunFrame(0.1f);
             b.SetEnabled(true);
         }},
        {"moved while inactive",
         [](engine::GameObject& p, engine::GameObject&, engine::Rigidbody2D&) {
             // Here the parent is moved and switched back on with no frame in between.
             p.SetActive(false);
             engine::Application::RunFrame(0.1f);
             p.transform().localPosition = to;
             p.SetActive(true);
         }},
        {"added later", nullptr},
    };
    for (const Case& c : cases) {
        engine::GameObject* parent = engine::GameObject::Create("parent");
        engine::GameObject* object = engine::GameObject::Create("body", parent);
        // Another body at rest, so that its steps have nothing to read either.
        Ball("still", {-8, 8}, {0, 0}, 11);
        if (c.apply) {
            auto* body = object->AddComponent<engine::Rigidbody2D>();
            object->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
            RunSeconds(0.5);
            c.apply(*parent, *object, *body);
        } else {
            RunSeconds(0.5);
            object->transform().localPosition = target;
            object->AddComponent<engine::Rigidbody2D>();
            object->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        }
        RunSeconds(0.2);
        const Vector2 at = object->GetComponent<engine::Rigidbody2D>()->position();
        EXPECT_NEAR(at.x, target.x, 1e-4f) << c.move;
        EXPECT_NEAR(at.y, target.y, 1e-4f) << c.move;
        FreshContexts::Restart();
        engine::Physics2D::Reset();
        // SetUp zeroed gravity once, before the first round; after the reset it is zeroed again so
        // that the next bodies stay at rest.
        engine::Physics2D::SetGravity(Vector2(0.0f, 0.0f));
    }
}

// A body that outlives its Box2D world has no body left to reach: its calls fall back on the values
// it keeps, and it makes a new body in the new world.
TEST_F(Physics, ABodyOutlivingItsWorldForgetsItsBox2DBody) {
    Listener* ball = Ball("ball", {1, 2}, {0, 0}, 11);
    RunFrames(1);
    auto* body = ball->gameObject()->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body->Body(), nullptr);
    engine::Physics2D::Reset();
    EXPECT_EQ(body->Body(), nullptr);
    // With no Box2D body there is nothing to push, so the forces must simply return; the velocity
    // is kept by the component and reads back as 3.
    body->SetVelocity({3.0f, 0.0f});
    body->AddForce({1.0f, 1.0f});
    body->AddTorque(1.0f);
    EXPECT_EQ(body->velocity().x, 3.0f);
    body->EnsureBody();
    ASSERT_NE(body->Body(), nullptr);
    EXPECT_EQ(engine::Physics2D::BodyCount(), 1);
    engine::Physics2D::Reset();
    EXPECT_EQ(body->Body(), nullptr);
}

// Forces and impulses move only a dynamic body; Box2D's own test of the type is the one relied on.
TEST_F(Physics, ForcesMoveOnlyDynamicBodies) {
    for (auto type : {engine::RigidbodyType2D::Dynamic, engine::RigidbodyType2D::Kinematic,
                      engine::RigidbodyType2D::Static}) {
        Listener* ball = Ball("ball", {0, 0}, {0, 0}, 11);
        auto* body = ball->gameObject()->GetComponent<engine::Rigidbody2D>();
        body->SetBodyType(type);
        RunFrames(1);
        // The impulse goes along y and the force along x, so each velocity component shows one of
        // the two.
        body->AddForce({0.0f, 50.0f}, engine::ForceMode2D::Impulse);
        body->AddForce({50.0f, 0.0f});
        body->AddTorque(5.0f, engine::ForceMode2D::Impulse);
        body->AddTorque(5.0f);
        // Forces act during a step, so one is run by hand before the velocities are read.
        engine::Physics2D::Simulate(0.02f);
        const bool dynamic = type == engine::RigidbodyType2D::Dynamic;
        EXPECT_EQ(body->velocity().x > 0.0f, dynamic) << static_cast<int>(type);
        EXPECT_EQ(body->velocity().y > 0.0f, dynamic) << static_cast<int>(type);
        EXPECT_EQ(body->angularVelocity() > 0.0f, dynamic) << static_cast<int>(type);
        engine::Destroy(ball->gameObject());
        RunFrames(1);
    }
}

// A layer change reaches the contact filter at the next step, and a collider's own static body
// follows its transform, though no layer changed.
TEST_F(Physics, LayerChangesAndMovedCollidersTakeEffectAtTheNextStep) {
    engine::Physics2D::IgnoreLayerCollision(11, 12, true);
    struct Case {
        int from, to;
        bool hits;
    };
    for (Case c : {Case{11, 12, false}, Case{12, 11, true}}) {
        Listener* ground = Ball("ground", {0, 0}, {0, 0}, 11);
        // Centres 6 apart leave a gap of 4, or 0.4 s at speed 10. The two frames after Launch must
        // take less than that, so that the layer changes in flight and the new one decides.
        Listener* jumper = Ball("jumper", {0, -6}, {0, 10}, c.from);
        RunFrames(2);
        Launch();
        RunFrames(2);
        jumper->gameObject()->layer = c.to;
        RunSeconds(1.5);
        EXPECT_EQ(ground->hits.size(), c.hits ? 1u : 0u) << c.from << " to " << c.to;
        engine::Destroy(ground->gameObject());
        engine::Destroy(jumper->gameObject());
        RunFrames(1);
    }

    Listener* ball = Ball("ball", {0, 0}, {0, 0}, 11);
    engine::GameObject* gate = engine::GameObject::Create("gate");
    gate->transform().localPosition = engine::Vector3(20.0f, 0.0f, 0.0f);
    auto* shape = gate->AddComponent<engine::CircleCollider2D>();
    shape->radius = 1.0f;
    shape->SetTrigger(true);
    RunSeconds(0.5);
    EXPECT_EQ(ball->triggers, 0);
    // Only the transform is written. At 0.5 the centres are closer than the radii's sum of 2, so
    // the ball must report one entry.
    gate->transform().SetPosition(engine::Vector3(0.5f, 0.0f, 0.0f));
    RunSeconds(0.2);
    EXPECT_EQ(ball->triggers, 1);
}

}  // namespace
