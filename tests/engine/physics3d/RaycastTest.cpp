/*
 * Checks ray queries against box colliders: the nearest active box is the one reported, and a
 * turned box is met where its rotated shape lies. Each test places its boxes through one helper,
 * then casts rays along +z.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::Vector3;

class Raycast3D : public EngineTestWorld {
  protected:
    engine::BoxCollider* Box(const Vector3& at, const Vector3& size, float yaw = 0.0f) {
        engine::ActivationBatch batch;
        auto* object = engine::GameObject::Create("box");
        object->transform().localPosition = at;
        object->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
};

TEST_F(Raycast3D, TheNearestActiveBoxOnTheRayIsHit) {
    engine::BoxCollider* far = Box({0, 0, 20}, {2, 2, 2});
    engine::BoxCollider* near = Box({0, 0, 10}, {2, 2, 2});
    Box({5, 0, 5}, {2, 2, 2});  // beside the ray
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    float distance = 0.0f;
    // The near box is 2 deep around z = 10, so its front face is at 9.
    EXPECT_EQ(engine::Physics3D::Raycast(ray, 100.0f, &distance), near);
    EXPECT_NEAR(distance, 9.0f, 1e-4f);
    near->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Physics3D::Raycast(ray, 100.0f, &distance), far);
    EXPECT_NEAR(distance, 19.0f, 1e-4f);
    // The box still active starts at 19, past the limit of 15.
    EXPECT_EQ(engine::Physics3D::Raycast(ray, 15.0f), nullptr);
}

TEST_F(Raycast3D, TurnedBoxesAreHitInTheirOwnFrame) {
    // A long thin box turned 90 degrees lies across the ray.
    engine::BoxCollider* bar = Box({0, 0, 10}, {0.2f, 1, 6}, 90.0f);
    float distance = 0.0f;
    // Turned, the bar spans x from -3 to 3 and is 0.2 thick along z: x = 2.5 hits at 9.9, x = 3.5
    // misses.
    EXPECT_EQ(engine::Physics3D::Raycast({{2.5f, 0, 0}, {0, 0, 1}}, 100.0f, &distance), bar);
    EXPECT_NEAR(distance, 9.9f, 1e-3f);
    EXPECT_EQ(engine::Physics3D::Raycast({{3.5f, 0, 0}, {0, 0, 1}}, 100.0f), nullptr);
}

}  // namespace
