#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vector3;

using Event = std::tuple<int, int, bool>;  // who hears, about whom, enter
std::vector<Event> heard;

struct Ear : engine::Component, engine::ITriggerHandler3D {
    void OnTriggerEnter(BoxCollider* other) override {
        heard.emplace_back(Self(), other->InstanceId(), true);
    }
    void OnTriggerExit(BoxCollider* other) override {
        heard.emplace_back(Self(), other->InstanceId(), false);
    }
    // Its box's, kept: a box pending destruction is no longer found on its object.
    int Self() const { return self; }
    int self = 0;
};

struct Pair {
    BoxCollider* trigger;
    BoxCollider* other;
    bool operator==(const Pair&) const = default;
};

const engine::Transform* Root(const BoxCollider* c) {
    const engine::Transform* t = &c->transform();
    while (t->parent())
        t = t->parent();
    return t;
}

// Every trigger against every box, in registration order: what the pass must report.
std::vector<Pair> AllPairs(const std::vector<BoxCollider*>& boxes) {
    std::vector<Pair> out;
    for (BoxCollider* t : boxes) {
        if (!t->isTrigger || !t->isActiveAndEnabled()) continue;
        for (BoxCollider* o : boxes) {
            if (o == t || !o->isActiveAndEnabled() || Root(t) == Root(o)) continue;
            if (o->isTrigger && o->InstanceId() < t->InstanceId()) continue;
            if (t->Overlaps(*o)) out.push_back({t, o});
        }
    }
    return out;
}

class TriggerPass : public EngineTestWorld {
  protected:
    void SetUp() override {
        EngineTestWorld::SetUp();
        heard.clear();
        for (int i = 0; i < 40; ++i) {
            // Some boxes ride on others, as a racer's parts do: those never meet their own root.
            GameObject* parent = i % 7 == 6 ? boxes[i - 1]->gameObject() : nullptr;
            GameObject* object = GameObject::Create("box", parent);
            object->transform().localPosition = parent ? Vector3(1.0f, 0.0f, 0.0f) : Anywhere();
            object->transform().localRotation =
                engine::Quaternion::Euler(0.0f, Between(0, 90), Between(0, 30));
            // Parents of riders are scaled, so the riders' boxes are too.
            if (i % 7 == 5)
                object->transform().localScale =
                    Vector3(Between(0.5f, 2), Between(0.5f, 2), Between(0.5f, 2));
            auto* box = object->AddComponent<BoxCollider>();
            box->isTrigger = i % 3 != 0;
            box->size = Vector3(Between(1, 4), Between(1, 4), Between(1, 4));
            if (i % 4 == 1) box->center = Vector3(Between(-2, 2), Between(-2, 2), Between(-1, 1));
            object->AddComponent<Ear>()->self = box->InstanceId();
            boxes.push_back(box);
        }
    }

    static float Between(float a, float b) { return engine::Random::Range(a, b); }
    static Vector3 Anywhere() { return Vector3(Between(-12, 12), Between(-12, 12), Between(-3, 3)); }

    // A quarter of the boxes move a little every pass; the rest keep still unless a test changes them.
    void NudgeEveryFourthBox() {
        for (size_t i = 0; i < boxes.size(); i += 4) {
            engine::Transform& t = boxes[i]->transform();
            t.localPosition = t.localPosition + Vector3(Between(-0.6f, 0.6f), Between(-0.6f, 0.6f), 0.0f);
        }
    }

    // Runs one pass and checks what was heard against the all-pairs answer.
    void StepAndCompare(std::vector<Pair>& before) {
        // The pass runs first, on transforms nothing composed since they moved, as in a race.
        heard.clear();
        engine::Physics3D::Simulate();
        const std::vector<Pair> now = AllPairs(boxes);
        std::vector<Event> expected;
        // A box on an inactive object (one just switched off) or on one being destroyed hears nothing.
        auto hears = [](const BoxCollider* box) {
            return box->gameObject()->activeInHierarchy() && !box->gameObject()->IsDestroyPending();
        };
        auto tell = [&](const Pair& p, bool enter) {
            if (hears(p.trigger))
                expected.emplace_back(p.trigger->InstanceId(), p.other->InstanceId(), enter);
            if (hears(p.other)) expected.emplace_back(p.other->InstanceId(), p.trigger->InstanceId(), enter);
        };
        for (const Pair& p : before)
            if (std::find(now.begin(), now.end(), p) == now.end()) tell(p, false);
        for (const Pair& p : now)
            if (std::find(before.begin(), before.end(), p) == before.end()) tell(p, true);
        ASSERT_EQ(heard, expected);
        ASSERT_EQ(engine::Physics3D::OverlapCount(), static_cast<int>(now.size()));
        before = now;
    }

    // Runs one pass without asking the all-pairs answer (which composes every box) and brings the
    // touching pairs up to date from what was heard, so that the next check starts from them.
    void StepUnchecked(std::vector<Pair>& touching) {
        heard.clear();
        engine::Physics3D::Simulate();
        auto byId = [&](int id) {
            return *std::find_if(boxes.begin(), boxes.end(),
                                 [id](BoxCollider* b) { return b->InstanceId() == id; });
        };
        for (const auto& [self, otherId, enter] : heard) {
            BoxCollider* a = byId(self);
            BoxCollider* b = byId(otherId);
            // The pair's trigger is the one that reports; of two triggers, the one registered first.
            if (!a->isTrigger || (b->isTrigger && b->InstanceId() < a->InstanceId())) std::swap(a, b);
            const Pair p{a, b};
            // A box that changed kind since the pair began may have turned it round.
            auto at = std::find(touching.begin(), touching.end(), p);
            if (at == touching.end()) at = std::find(touching.begin(), touching.end(), Pair{b, a});
            if (enter && at == touching.end()) touching.push_back(p);
            if (!enter && at != touching.end()) touching.erase(at);
        }
        // In the all-pairs order, which is the order of the reports.
        auto place = [&](const BoxCollider* b) {
            return std::find(boxes.begin(), boxes.end(), b) - boxes.begin();
        };
        std::sort(touching.begin(), touching.end(), [&](const Pair& x, const Pair& y) {
            return std::make_pair(place(x.trigger), place(x.other)) <
                   std::make_pair(place(y.trigger), place(y.other));
        });
    }

    std::vector<BoxCollider*> boxes;
};

TEST_F(TriggerPass, EnterStayAndExitMatchTestingEveryPair) {
    std::vector<Pair> before;
    for (int step = 0; step < 150; ++step) {
        // Most boxes keep still (boosters); some drift (racers); now and then one is switched off or
        // on, changes kind, or jumps.
        for (size_t i = 0; i < boxes.size(); ++i) {
            // The parents of riders among them, carrying their riders along.
            if (i % 4 != 0 && i % 7 != 5) continue;
            engine::Transform& t = boxes[i]->transform();
            t.localPosition = t.localPosition + Vector3(Between(-0.6f, 0.6f), Between(-0.6f, 0.6f), 0.0f);
        }
        BoxCollider* any = boxes[engine::Random::Range(0, static_cast<int>(boxes.size()))];
        switch (step % 7) {
            case 0:
                any->gameObject()->SetActive(!any->gameObject()->activeSelf());
                break;
            case 1:
                any->SetEnabled(!any->enabled());
                break;
            case 2:
                any->isTrigger = !any->isTrigger;
                break;
            case 3:
                any->transform().SetPosition(Anywhere());
                break;
            case 4:
                any->size = any->size * 1.1f;
                break;
            case 5:
                any->transform().Rotate(Vector3(0.0f, Between(-40, 40), Between(-40, 40)));
                break;
            case 6:
                any->center = any->center + Vector3(Between(-1, 1), Between(-1, 1), 0.0f);
                break;
        }
        // Two passes in three run on transforms left as the last pass left them: a box composed by
        // nothing in between must still be seen to move with its parent.
        if (step % 3 != 2)
            StepUnchecked(before);
        else
            StepAndCompare(before);
        if (HasFailure()) return;
    }
    EXPECT_GT(before.size(), 0u) << "the scene should keep some boxes touching";
}

// Passes between changes visit only the moving boxes; whatever happens to a box that kept still
// (or to its object) is still seen at the next pass.
TEST_F(TriggerPass, BoxesLeftAloneWhileStillSeeEveryChange) {
    std::vector<Pair> before;
    for (int step = 0; step < 200; ++step) {
        NudgeEveryFourthBox();
        // One change every few passes, to a box that keeps still otherwise.
        if (step % 4 == 3) {
            BoxCollider* any = boxes[engine::Random::Range(0, 40)];
            if (any == boxes[0] || any->transform().parent()) any = boxes[1];
            switch ((step / 4) % 10) {
                case 0:
                    any->gameObject()->SetActive(!any->gameObject()->activeSelf());
                    break;
                case 1:
                    any->SetEnabled(!any->enabled());
                    break;
                case 2:
                    any->isTrigger = !any->isTrigger;
                    break;
                case 3:
                    any->transform().SetPosition(boxes[0]->transform().position());
                    break;
                case 4:
                    any->size *= 1.5f;
                    break;
                case 5:
                    any->transform().Rotate(Vector3(0.0f, 45.0f, 20.0f));
                    break;
                case 6:
                    any->center += Vector3(1.0f, 1.0f, 0.0f);
                    break;
                case 7:
                    // Carried by a moving box from now on.
                    any->transform().SetParent(&boxes[0]->transform(), false);
                    break;
                case 8:
                    engine::Destroy(any->gameObject());
                    break;
                case 9:
                    engine::Destroy(any);
                    break;
            }
        }
        StepAndCompare(before);
        if (HasFailure()) return;
    }
}

// A pass between changes looks only at the moving boxes' transforms: a change of kind, shape or state
// to a box that moves is seen at the next pass all the same.
TEST_F(TriggerPass, AMovingBoxChangedBetweenPassesIsSeenAtTheNext) {
    std::vector<Pair> before;
    for (int step = 0; step < 240; ++step) {
        NudgeEveryFourthBox();
        // Quiet passes in between, so that most passes visit the moving boxes alone.
        if (step % 3 == 2) {
            BoxCollider* mover = boxes[4 * engine::Random::Range(0, 10)];
            switch ((step / 3) % 7) {
                case 0:
                    mover->isTrigger = !mover->isTrigger;
                    break;
                case 1:
                    mover->size = mover->size * 1.6f;
                    break;
                case 2:
                    mover->size = mover->size * 0.6f;
                    break;
                case 3:
                    mover->center = mover->center + Vector3(Between(-2, 2), Between(-2, 2), 0.0f);
                    break;
                case 4:
                    mover->SetEnabled(!mover->enabled());
                    break;
                case 5:
                    mover->gameObject()->SetActive(!mover->gameObject()->activeSelf());
                    break;
                case 6:
                    mover->transform().SetPosition(boxes[1]->transform().position());
                    break;
            }
        }
        StepAndCompare(before);
        if (HasFailure()) return;
    }
}

// A still box far wider than the rest reaches moving boxes whose spans start long after its own.
TEST_F(TriggerPass, AWideStillBoxMeetsTheMovingBoxesInsideIt) {
    boxes[1]->size = Vector3(30.0f, 2.0f, 2.0f);
    boxes[1]->isTrigger = true;
    std::vector<Pair> before;
    for (int step = 0; step < 40; ++step) {
        for (size_t i = 0; i < boxes.size(); i += 3) {
            engine::Transform& t = boxes[i]->transform();
            t.localPosition = t.localPosition + Vector3(Between(-1.5f, 1.5f), Between(-1.5f, 1.5f), 0.0f);
        }
        StepAndCompare(before);
        if (HasFailure()) return;
    }
    const auto wide = std::count_if(before.begin(), before.end(), [&](const Pair& p) {
        return p.trigger == boxes[1] || p.other == boxes[1];
    });
    EXPECT_GT(wide, 1) << "the wide box should hold several others";
}

// A rider whose parent carries it step after step is left uncomposed by the pass, yet met where it is.
TEST_F(TriggerPass, ARiderCarriedByItsParentMeetsWhatItReaches) {
    for (BoxCollider* box : boxes)
        box->gameObject()->SetActive(false);
    GameObject* gate = GameObject::Create("gate");
    gate->transform().localPosition = Vector3(10.0f, 50.0f, 0.0f);
    auto* trigger = gate->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vector3(2.0f, 2.0f, 2.0f);
    gate->AddComponent<Ear>()->self = trigger->InstanceId();
    GameObject* carrier = GameObject::Create("carrier");
    carrier->transform().localPosition = Vector3(0.0f, 50.0f, 0.0f);
    GameObject* rider = GameObject::Create("rider", carrier);
    rider->AddComponent<BoxCollider>();
    heard.clear();
    int metAt = -1;
    for (int step = 1; step <= 12 && metAt < 0; ++step) {
        carrier->transform().localPosition = Vector3(static_cast<float>(step), 50.0f, 0.0f);
        engine::Physics3D::Simulate();
        if (!heard.empty()) metAt = step;
    }
    // The boxes touch once the rider's near face (half a unit ahead of it) reaches the gate's (at 9).
    EXPECT_EQ(metAt, 9);
}

TEST_F(TriggerPass, StillTouchingPairsStayWithoutNewReports) {
    std::vector<Pair> before;
    StepAndCompare(before);
    ASSERT_FALSE(before.empty());
    StepAndCompare(before);
    EXPECT_TRUE(heard.empty()) << "nothing moved: no enter and no exit";
}

}  // namespace
