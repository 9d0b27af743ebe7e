#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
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
    int Self() const { return GetComponent<BoxCollider>()->InstanceId(); }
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
            object->AddComponent<Ear>();
            boxes.push_back(box);
        }
    }

    static float Between(float a, float b) { return engine::Random::Range(a, b); }
    static Vector3 Anywhere() { return Vector3(Between(-12, 12), Between(-12, 12), Between(-3, 3)); }

    // Runs one pass and checks what was heard against the all-pairs answer.
    void StepAndCompare(std::vector<Pair>& before) {
        const std::vector<Pair> now = AllPairs(boxes);
        std::vector<Event> expected;
        // A box on an inactive object (one just switched off) hears nothing.
        auto tell = [&](const Pair& p, bool enter) {
            if (p.trigger->gameObject()->activeInHierarchy())
                expected.emplace_back(p.trigger->InstanceId(), p.other->InstanceId(), enter);
            if (p.other->gameObject()->activeInHierarchy())
                expected.emplace_back(p.other->InstanceId(), p.trigger->InstanceId(), enter);
        };
        for (const Pair& p : before)
            if (std::find(now.begin(), now.end(), p) == now.end()) tell(p, false);
        for (const Pair& p : now)
            if (std::find(before.begin(), before.end(), p) == before.end()) tell(p, true);
        heard.clear();
        engine::Physics3D::Simulate();
        ASSERT_EQ(heard, expected);
        ASSERT_EQ(engine::Physics3D::OverlapCount(), static_cast<int>(now.size()));
        before = now;
    }

    std::vector<BoxCollider*> boxes;
};

TEST_F(TriggerPass, EnterStayAndExitMatchTestingEveryPair) {
    std::vector<Pair> before;
    for (int step = 0; step < 150; ++step) {
        // Most boxes keep still (boosters); some drift (racers); now and then one is switched off or
        // on, changes kind, or jumps.
        for (size_t i = 0; i < boxes.size(); i += 4) {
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
        StepAndCompare(before);
        if (HasFailure()) return;
    }
    EXPECT_GT(before.size(), 0u) << "the scene should keep some boxes touching";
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

TEST_F(TriggerPass, StillTouchingPairsStayWithoutNewReports) {
    std::vector<Pair> before;
    StepAndCompare(before);
    ASSERT_FALSE(before.empty());
    StepAndCompare(before);
    EXPECT_TRUE(heard.empty()) << "nothing moved: no enter and no exit";
}

}  // namespace
