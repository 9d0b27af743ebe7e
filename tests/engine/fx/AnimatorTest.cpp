/*
 * Drives an animator's state machine through whole engine frames and checks which state it lands
 * in. Each test builds the same three-state graph, sets a trigger or an integer, runs frames and
 * only then reads the state back, since the tests expect the switch from a frame and not from the
 * setter.
 */
#include "engine/fx/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::Animator;

class AnimatorTest : public EngineTestWorld {
  protected:
    // Idle -(trigger Jump)-> Jump (0.5 s) -(end)-> Idle; any state -(State == 2)-> Slide.
    Animator* Make() {
        // Stays open until the function returns, so the states and transitions are all filled in
        // before the batch closes.
        engine::ActivationBatch batch;
        auto* animator = engine::GameObject::Create("Animated")->AddComponent<Animator>();
        Animator::State idle{.name = "Idle", .loop = true};
        idle.transitions.push_back({.to = "Jump", .trigger = "Jump"});
        Animator::State jump{.name = "Jump", .length = 0.5f};
        // The time passed in is the fraction of the state's length, not seconds: 0.25 s into the
        // 0.5 s Jump gives y = 0.5.
        jump.motion = [](engine::Transform& t, float time) { t.localPosition = engine::Vector3(0, time, 0); };
        jump.transitions.push_back({.to = "Idle", .atEnd = true});
        Animator::State slide{.name = "Slide", .loop = true};
        slide.transitions.push_back({.to = "Idle", .intParameter = "State", .intValue = 0});
        animator->states = {idle, jump, slide};
        animator->anyStateTransitions.push_back({.to = "Slide", .intParameter = "State", .intValue = 2});
        return animator;
    }
};

TEST_F(AnimatorTest, TriggerStartsAStateOnceAndItsEndReturns) {
    Animator* animator = Make();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump")) << "consumed by the transition";
    RunSeconds(0.25);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.05f);
    EXPECT_NEAR(animator->transform().localPosition->y, 0.5f, 0.05f) << "the motion poses the object";
    // Together with the 0.25 s above this makes 0.55 s, past Jump's 0.5 s length.
    RunSeconds(0.3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->EnteredCount("Jump"), 1);
}

TEST_F(AnimatorTest, IntegerParameterSwitchesStates) {
    Animator* animator = Make();
    struct Step {
        int state;
        const char* expected;
    };
    // 1 matches no transition, so Idle stays; the repeated 2 checks that the any-state transition
    // does not restart Slide; 0 takes Slide's own way back.
    const Step steps[] = {{1, "Idle"}, {2, "Slide"}, {2, "Slide"}, {0, "Idle"}};
    for (const Step& step : steps) {
        animator->SetInteger("State", step.state);
        RunFrames(1);
        EXPECT_EQ(animator->CurrentStateName(), step.expected) << "State = " << step.state;
    }
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_EQ(animator->EnteredCount("Slide"), 1) << "holding the value does not re-enter the state";
}

// Transitions are looked at again only after a change, so a change must reach every one it opens.
TEST_F(AnimatorTest, AWaitingTriggerFiresOnceItsStateIsEntered) {
    Animator* animator = Make();
    animator->SetInteger("State", 2);
    RunFrames(1);
    animator->SetTrigger("Jump");  // Slide has no use for it
    RunFrames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Slide");
    animator->SetInteger("State", 0);
    // One frame takes one transition: this one goes from Slide to Idle, and Jump needs the next.
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump") << "the trigger waited in Idle";
    RunSeconds(0.6);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the end is seen without any change";
}

}  // namespace
