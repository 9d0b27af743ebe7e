/*
 * Builds a one-object world with a two-state animator and counts how often its Rotate state has
 * been entered as simulated time passes.
 */
#include "race/track/rotateTube.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/TestWorld.h"

namespace {

class RotateTubeTest : public TestWorld {};

TEST_F(RotateTubeTest, FiresRotateEveryFourSecondsFromTheFourth) {
    engine::Animator* animator = nullptr;
    {
        engine::ActivationBatch batch;
        engine::GameObject* object = engine::GameObject::Create("Tube");
        animator = object->AddComponent<engine::Animator>();
        engine::Animator::State idle{.name = "Idle", .loop = true};
        idle.transitions.push_back({.to = "Rotate", .trigger = "Rotate"});
        engine::Animator::State rotate{.name = "Rotate", .length = 1.0f};
        // Going back to Idle at the end matters because the trigger's transition belongs to Idle.
        rotate.transitions.push_back({.to = "Idle", .atEnd = true});
        animator->states = {idle, rotate};
        object->AddComponent<rotateTube>();
    }
    // The first check falls at 3.9 s, before the trigger, the second at 4.1 s, and the last at
    // 12.1 s, past 4, 8 and 12.
    RunSeconds(3.9);
    EXPECT_EQ(animator->EnteredCount("Rotate"), 0);
    RunSeconds(0.2);
    EXPECT_EQ(animator->EnteredCount("Rotate"), 1);
    RunSeconds(8.0);
    EXPECT_EQ(animator->EnteredCount("Rotate"), 3);
}

}  // namespace
