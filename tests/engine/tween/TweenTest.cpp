/*
 * Checks easing curves directly, and tweens and sequences by running engine frames of a fixed
 * length and reading the animated properties in between. A tween is created, configured through
 * chained setters, and then advanced by Application::RunFrame, so expected values follow from the
 * number of frames times the frame length. Callbacks record their calls in local variables, which
 * shows their order and number. Other cases cover what ends a tween early: a kill, the loss of its
 * object, or an engine reset. The closing table puts the property factories through the same
 * start, halfway, end and destruction checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/FreshContexts.h"

namespace engine {
namespace {

// Ten frames make up one second, so a tween of one second is halfway after five.
constexpr float kFrame = 0.1f;

class Tweening : public ::testing::Test {
  protected:
    // Runs whole engine frames and not just the tween manager, so time scale and object
    // destruction take effect as they would in the running program.
    static void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            Application::RunFrame(dt);
    }
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the Ease values being consecutive from Linear to InOutBounce; a curve
    // placed outside that range would not be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << "ease " << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << "ease " << e;
    }
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The expected values follow from the formulas: InQuad gives 0.5² = 0.25, OutQuad 1 - 0.5² =
    // 0.75, InOutQuad 2 · 0.25² = 0.125 and InCubic 0.5³ = 0.125. OutBounce first touches 1 at t =
    // 1/2.75.
    for (Case c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
                   Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                   Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutBounce, 1.0f / 2.75f, 1.0f}})
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
    // InBack first moves backwards, so code that uses the eased value must not assume that it lies
    // between 0 and 1.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
}

// One sequence: a callback, a move, a callback, an interval, a callback.
// Under scaled time it stands still while the time scale is 0; unscaled it goes on.
TEST_F(Tweening, SequenceRunsCallbacksInOrderUnderBothTimeModes) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        // Gives the second pass a new engine state, free of the object and tweens of the first.
        FreshContexts::Restart();
        GameObject* object = GameObject::Create("Mover");
        std::vector<std::string> events;
        auto sequence = Tweens::NewSequence(object);
        sequence->AppendCallback([&] { events.push_back("begin"); });
        auto move = Tweens::LocalMove(object->transform(), Vector3(10, 0, 0), 1.0f);
        // The move keeps its own completion callback inside the sequence. Linear easing makes the
        // position proportional to time, which the checks below depend on.
        move->SetEase(Ease::Linear).OnComplete([&] { events.push_back("moved"); });
        sequence->Append(move)
            .AppendCallback([&] { events.push_back("after move"); })
            .AppendInterval(0.5f)
            .AppendCallback([&] { events.push_back("after interval"); });
        sequence->SetUpdate(unscaled).OnComplete([&] { events.push_back("complete"); });

        // Five frames pass at time scale 0. The unscaled sequence advances by 0.5 seconds to x =
        // 5, while the scaled one stays at 0 and gets its five frames after the scale is restored.
        // Both branches therefore leave at the same point of the sequence.
        Time::SetTimeScale(0.0f);
        Run(5);
        if (unscaled) {
            EXPECT_NEAR(object->transform().localPosition->x, 5.0f, 1e-3f);
        } else {
            EXPECT_EQ(object->transform().localPosition->x, 0.0f);
            EXPECT_TRUE(sequence->IsActive());
            Time::SetTimeScale(1.0f);
            Run(5);
        }
        // Brings the sequence to 0.9 seconds, just short of the end of the move, so nothing after
        // "begin" may have run yet.
        Run(4);
        EXPECT_NEAR(object->transform().localPosition->x, 9.0f, 1e-3f);
        EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
        // The tenth frame ends the move. Its own callback comes before the sequence's next step.
        Run(1);
        EXPECT_EQ(events, (std::vector<std::string>{"begin", "moved", "after move"}));
        // Five more frames use up the 0.5-second interval; the last callback runs before the
        // sequence reports itself complete.
        Run(5);
        EXPECT_EQ(events,
                  (std::vector<std::string>{"begin", "moved", "after move", "after interval", "complete"}));
        EXPECT_FALSE(sequence->IsActive());
        EXPECT_EQ(object->transform().localPosition->x, 10.0f);
    }
}

TEST_F(Tweening, ALongFrameStillRunsASequenceInTimeOrder) {
    GameObject* object = GameObject::Create("Mover");
    std::vector<std::string> events;
    auto sequence = Tweens::NewSequence();
    auto scale = Tweens::Scale(object->transform(), 2.0f, 0.1f);
    scale->OnComplete([&] { events.push_back("scaled"); });
    // On the timeline "early" is at 0.05, the scale ends at 0.1, "end" is appended there, and
    // "late" is at 0.2. The calls are made in a different order, so the result shows that
    // callbacks run by time and not by the order they were added.
    sequence->Append(scale)
        .InsertCallback(0.05f, [&] { events.push_back("early"); })
        .AppendCallback([&] { events.push_back("end"); })
        .InsertCallback(0.2f, [&] { events.push_back("late"); });
    Run(1, 0.3f);  // one frame over the whole sequence
    EXPECT_EQ(events, (std::vector<std::string>{"early", "scaled", "end", "late"}));
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(object->transform().localScale->x, 2.0f);
}

TEST_F(Tweening, DelayLoopsAndYoyo) {
    GameObject* object = GameObject::Create("Bouncer");
    int steps = 0, completions = 0, starts = 0;
    auto tween = Tweens::LocalMove(object->transform(), Vector3(0, 4, 0), 1.0f);
    // The delay of 0.5 seconds and three loops of one second take 3.5 seconds, or 35 frames.
    tween->SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(3, LoopType::Yoyo)
        .OnStart([&] { ++starts; })
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    object->transform().localPosition = Vector3(0, 2, 0);  // read as the start when the delay ends
    // The delay has just run out: the tween has started and read y = 2, but has not moved yet.
    Run(5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(object->transform().localPosition->y, 2.0f);
    // Halfway from 2 to 4 gives 3. Ten frames later the second loop is halfway back and y is 3
    // again, so the step count is what tells the two moments apart.
    Run(5);
    EXPECT_NEAR(object->transform().localPosition->y, 3.0f, 1e-3f);  // half-way out
    Run(10);
    EXPECT_NEAR(object->transform().localPosition->y, 3.0f, 1e-3f);  // half-way back
    EXPECT_EQ(steps, 1);
    // Goes to 45 frames in all, past the end at 35, to show that nothing fires twice. The last
    // loop counts as a step too, which gives three steps and one completion.
    Run(25);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(object->transform().localPosition->y, 4.0f, 1e-4f);  // odd loop count ends out
}

TEST_F(Tweening, ATweenDiesWithItsTargetWithoutCallbacks) {
    GameObject* object = GameObject::Create("Doomed");
    bool completed = false, killed = false;
    auto tween = Tweens::Scale(object->transform(), 3.0f, 1.0f);
    tween->OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    // The sequence has no tween on the object; passing the object is what ties their lifetimes
    // together.
    auto sequence = Tweens::NewSequence(object);
    sequence->AppendInterval(0.5f).AppendCallback([&] { completed = true; });
    Run(2);
    // Destroyed after 0.2 seconds, while both are still running. The 20 frames that follow would
    // be enough to finish either of them.
    Destroy(object);
    Run(20);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(completed);
    // Losing the target is not reported as a kill, so OnKill cannot be relied on for cleanup in
    // that case.
    EXPECT_FALSE(killed);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(Tweening, KillPauseAndComplete) {
    GameObject* object = GameObject::Create("Item");
    int completions = 0;
    auto a = Tweens::LocalMove(object->transform(), Vector3(1, 0, 0), 1.0f);
    a->OnComplete([&] { ++completions; });
    Run(2);
    a->Pause();
    const float paused = object->transform().localPosition->x;
    Run(5);
    EXPECT_EQ(object->transform().localPosition->x, paused);
    a->Play();
    // With true, the kill first applies the end value and runs OnComplete, so the count rises to
    // 1.
    a->Kill(true);  // jumps to the end first
    EXPECT_EQ(object->transform().localPosition->x, 1.0f);
    EXPECT_EQ(completions, 1);

    auto b = Tweens::LocalMove(object->transform(), Vector3(5, 0, 0), 1.0f);
    b->OnComplete([&] { ++completions; });
    Run(1);
    // Returns how many tweens were stopped. The first one has already ended and is not counted.
    // Without the jump to the end, b's callback stays silent and x remains short of 5.
    EXPECT_EQ(TweenManager::Kill(object), 1);
    Run(20);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(object->transform().localPosition->x, 5.0f);

    auto forever = Tweens::DelayedCall(
        0.2f, [] {}, object);
    // A loop count of -1 repeats without end, so there is no final state for Complete to jump to
    // and the tween stays active.
    forever->SetLoops(-1);
    forever->Complete();  // cannot complete
    EXPECT_TRUE(forever->IsActive());
}

TEST_F(Tweening, AnEngineResetDropsEveryTween) {
    bool ran = false;
    // Has no owner, so it is the reset and not a destroyed object that removes it. The ten frames
    // afterwards run well past its 0.2 seconds.
    Tweens::DelayedCall(0.2f, [&] { ran = true; });
    FreshContexts::Restart();
    Run(10);
    EXPECT_FALSE(ran);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// Every property factory: the value it reads when it starts, the halfway and the end value, and that it
// stops when its object goes.
TEST_F(Tweening, EveryPropertyTweenRunsFromItsStartToItsEndAndDiesWithItsObject) {
    // The read function holds raw pointers to the owner's components, so it must not be called
    // once the owner is destroyed.
    struct Made {
        TweenPtr tween;
        std::function<std::vector<float>()> read;
        GameObject* owner;
    };
    // Holds a factory and not a finished tween, because each case is built twice: once to run to
    // its end and once to lose its object.
    struct Case {
        const char* name;
        std::function<Made()> make;
        std::vector<float> half, end;
    };
    auto moved = [](const char* name) {  // under a parent away from the origin, so world and local differ
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().localPosition = Vector3(10, 0, 0);
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&parent->transform(), false);
        object->transform().localPosition = Vector3(0, 2, 0);
        return object;
    };
    auto xyz = [](const Vector3& v) { return std::vector<float>{v.x, v.y, v.z}; };
    auto image = [] {
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        return UiBuilder::CreateImage("Image", canvas->gameObject(), UiLayout{}, Color(1, 1, 1, 1));
    };
    // Static, so the lambdas of the Float case can use it without a capture and it remains valid
    // for as long as the tween may call them.
    static float value = 0.0f;
    const Case cases[] = {
        {"Move",
         [&] {
             // The object starts at world position (10, 2, 0), its local (0, 2, 0) plus the
             // parent's 10, so halfway to (20, 4, 0) is (15, 3, 0). A tween that used local
             // coordinates would give a different x.
             GameObject* o = moved("Move");
             Transform* t = &o->transform();
             return Made{Tweens::Move(*t, Vector3(20, 4, 0), 1.0f), [=] { return xyz(t->position()); }, o};
         },
         {15, 3, 0},
         {20, 4, 0}},
        {"LocalMove",
         [&] {
             // The same setup read in local space: from (0, 2, 0) to (2, 4, 0), with (1, 3, 0) in
             // the middle and no trace of the parent's offset.
             GameObject* o = moved("LocalMove");
             Transform* t = &o->transform();
             return Made{Tweens::LocalMove(*t, Vector3(2, 4, 0), 1.0f), [=] { return xyz(t->localPosition); },
                         o};
         },
         {1, 3, 0},
         {2, 4, 0}},
        {"Scale",
         [&] {
             GameObject* o = GameObject::Create("Scale");
             Transform* t = &o->transform();
             return Made{Tweens::Scale(*t, 3.0f, 1.0f), [=] { return xyz(t->localScale); }, o};
         },
         {2, 2, 2},
         {3, 3, 3}},
        {"LocalRotate",
         [&] {
             GameObject* o = GameObject::Create("LocalRotate");
             Transform* t = &o->transform();
             return Made{Tweens::LocalRotate(*t, Vector3(0, 90, 0), 1.0f),
                         [=] { return xyz(t->localEulerAngles()); }, o};
         },
         {0, 45, 0},
         {0, 90, 0}},
        {"AnchorPos",
         [&] {
             Image* i = image();
             RectTransform* r = i->rectTransform();
             // Set before the tween starts, so the middle of (10, 0) and (30, -20) is (20, -10).
             r->anchoredPosition = Vector2(10, 0);
             return Made{Tweens::AnchorPos(*r, Vector2(30, -20), 1.0f),
                         [=] {
                             return std::vector<float>{r->anchoredPosition.x, r->anchoredPosition.y};
                         },
                         i->gameObject()};
         },
         {20, -10},
         {30, -20}},
        {"Fade group",
         [&] {
             // Alpha is not set here; the halfway value 0.6 = (1 + 0.2) / 2 holds because a new
             // group starts at alpha 1.
             GameObject* o = GameObject::Create("Group");
             CanvasGroup* g = o->AddComponent<CanvasGroup>();
             return Made{Tweens::Fade(*g, 0.2f, 1.0f), [=] { return std::vector<float>{g->alpha}; }, o};
         },
         {0.6f},
         {0.2f}},
        {"Fade graphic",
         [&] {
             Image* i = image();
             return Made{Tweens::Fade(*i, 0.0f, 1.0f), [=] { return std::vector<float>{i->color.a}; },
                         i->gameObject()};
         },
         {0.5f},
         {0.0f}},
        {"ColorTo",
         [&] {
             // Starts from opaque white. Blue begins and ends at 1 and so must stay put, while
             // red, green and alpha move by different amounts.
             Image* i = image();
             return Made{Tweens::ColorTo(*i, Color(0, 0.5f, 1, 0.5f), 1.0f),
                         [=] {
                             return std::vector<float>{i->color.r, i->color.g, i->color.b, i->color.a};
                         },
                         i->gameObject()};
         },
         {0.5f, 0.75f, 1, 0.75f},
         {0, 0.5f, 1, 0.5f}},
        {"FieldOfView",
         [&] {
             // The halfway value 45 depends on a new camera starting with a field of view of 60.
             GameObject* o = GameObject::Create("Camera");
             Camera* c = o->AddComponent<Camera>();
             return Made{Tweens::FieldOfView(*c, 30.0f, 1.0f),
                         [=] { return std::vector<float>{c->fieldOfView}; }, o};
         },
         {45},
         {30}},
        {"Float",
         [&] {
             GameObject* o = GameObject::Create("Holder");
             // Set on each build, since the static still holds the result of the previous run.
             // Halfway from 2 to 12 is 7.
             value = 2.0f;
             return Made{Tweens::Float(
                             o, [] { return value; }, [](float v) { value = v; }, 12.0f, 1.0f),
                         [] { return std::vector<float>{value}; }, o};
         },
         {7},
         {12}},
    };
    // The size check comes first because the loop indexes both vectors by the size of one. A
    // failed ASSERT leaves just this lambda, not the test.
    auto expectNear = [](const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-3f) << "component " << i;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshContexts::Restart();
        Made made = c.make();
        // With linear easing, half the time gives half the change; a curved ease would not match
        // the expected middle values.
        made.tween->SetEase(Ease::Linear);
        Run(5);
        expectNear(made.read(), c.half);
        // One frame more than needed, so rounding in the sum of 0.1-second steps cannot leave the
        // tween just short of its end.
        Run(6);
        expectNear(made.read(), c.end);
        EXPECT_FALSE(made.tween->IsActive());

        FreshContexts::Restart();
        Made doomed = c.make();
        // Lets the tween start and run for 0.2 seconds, so that it is destroyed while active and
        // not before it began.
        Run(2);
        Destroy(doomed.owner);
        Run(2);  // the object goes at the end of the first frame
        EXPECT_FALSE(doomed.tween->IsActive());
    }
}

}  // namespace
}  // namespace engine
