/*
 * Moves an object frame by frame and checks which points its trail records, keeps and drops. The
 * fixture gives each test a fresh trail. Points are added as frames run, not when the position is
 * set, so a frame follows each move before the count is read.
 */
#include "engine/fx/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::TrailRenderer;
using engine::Vector3;

class TrailRendererTest : public EngineTestWorld {
  protected:
    void SetUp() override {
        // The base set-up runs first, since the object below is created in the world it prepares.
        EngineTestWorld::SetUp();
        trail = engine::GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    }
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsPointsWhileMovingAndDropsThemAfterItsTime) {
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 1; i <= 10; ++i) {
        trail->transform().SetPosition({0.0f, 0.0f, static_cast<float>(i)});
        RunFrames(1);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(0.0f, 0.0f, 10.0f))
        << "the head is the object";
    // The oldest point is now about 0.6 s old and past the 0.5 s limit; the newest is about 0.45 s
    // old.
    RunSeconds(0.45);
    EXPECT_LT(trail->positionCount(), 10) << "older points are gone";
    EXPECT_GT(trail->positionCount(), 0) << "younger ones stay";
}

TEST_F(TrailRendererTest, PointsAreKeptOnlyAMinimumDistanceApart) {
    trail->minVertexDistance = 1.0f;
    for (int i = 0; i <= 9; ++i) {
        trail->transform().SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        RunFrames(1);
    }
    EXPECT_EQ(trail->positionCount(), 1);
    // Only 0.3 from the last position but over 1 from the kept point, which is what the distance
    // is measured from.
    trail->transform().SetPosition({1.2f, 0.0f, 0.0f});
    RunFrames(1);
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_FLOAT_EQ(trail->GetPosition(1).x, 1.2f);
}

TEST_F(TrailRendererTest, NotEmittingAddsNothingAndReEnablingStartsAfresh) {
    trail->emitting = false;
    trail->transform().SetPosition({5.0f, 0.0f, 0.0f});
    RunFrames(3);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    RunFrames(1);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->gameObject()->SetActive(false);
    trail->gameObject()->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0) << "no streak from where it was";
    trail->startWidth = 1.0f;
    trail->endWidth = 0.0f;
    // Linear from start to end: 1 + (0 - 1) * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.75f);
}

}  // namespace
