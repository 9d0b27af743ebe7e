#include "engine/physics3d/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/EngineSubsystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"

namespace engine {

namespace {

struct Pair {
    Ref<BoxCollider> trigger;
    Ref<BoxCollider> other;
    int triggerId;
    int otherId;
    // Registration places, so pairs come out in the order of an all-pairs pass.
    int triggerOrder;
    int otherOrder;
};

struct State {
    std::vector<BoxCollider*> colliders;
    // Live colliders sorted by the low end of their boxes along the sweep axis.
    std::vector<BoxCollider*> sweep;
    std::vector<Pair> touching;
    std::vector<Pair> previous;
    // One handler list per nesting depth: a handler may cause another report.
    std::vector<std::vector<Ref<Component>>> handlerLists;
    int handlerDepth = 0;
    int axis = 0;
};

State& S() {
    static State* state = new State();
    return *state;
}

bool Live(const BoxCollider* c) {
    return c && !c->IsDestroyPending() && c->isActiveAndEnabled();
}

void Tell(BoxCollider* self, BoxCollider* other, bool enter) {
    GameObject* object = self->gameObject();
    if (!object->activeInHierarchy()) return;
    State& s = S();
    if (static_cast<int>(s.handlerLists.size()) <= s.handlerDepth) s.handlerLists.emplace_back();
    const int depth = s.handlerDepth++;
    s.handlerLists[depth].clear();
    for (const auto& c : object->Components())
        if (dynamic_cast<ITriggerHandler3D*>(c.get()) && !c->IsDestroyPending())
            s.handlerLists[depth].emplace_back(c.get());
    Ref<BoxCollider> otherRef(other);
    // Indexed, not held by reference: a nested report may grow the outer list.
    for (size_t i = 0; i < s.handlerLists[depth].size(); ++i) {
        auto* handler = dynamic_cast<ITriggerHandler3D*>(s.handlerLists[depth][i].Get());
        if (!handler || !otherRef) continue;
        if (enter)
            handler->OnTriggerEnter(other);
        else
            handler->OnTriggerExit(other);
    }
    s.handlerLists[depth].clear();
    --s.handlerDepth;
}

void TellBoth(BoxCollider* trigger, BoxCollider* other, bool enter) {
    Ref<BoxCollider> a(trigger), b(other);
    Tell(trigger, other, enter);
    if (a && b) Tell(other, trigger, enter);
}

// Sweeps along the axis over which the boxes spread the most.
int SpreadAxis(const std::vector<BoxCollider*>& live) {
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 hi = -lo;
    for (const BoxCollider* c : live) {
        lo = Vector3::Min(lo, c->CachedBox().aabb.center);
        hi = Vector3::Max(hi, c->CachedBox().aabb.center);
    }
    const Vector3 spread = hi - lo;
    if (spread.x >= spread.y && spread.x >= spread.z) return 0;
    return spread.y >= spread.z ? 1 : 2;
}

void SortSweep(std::vector<BoxCollider*>& sweep, int axis) {
    for (BoxCollider* c : sweep) {
        const Bounds& b = c->CachedBox().aabb;
        c->pass.low = (&b.center.x)[axis] - (&b.extents.x)[axis];
        c->pass.high = (&b.center.x)[axis] + (&b.extents.x)[axis];
    }
    // Boxes move little between steps: insertion sort is nearly linear here.
    for (size_t i = 1; i < sweep.size(); ++i) {
        BoxCollider* c = sweep[i];
        const float key = c->pass.low;
        size_t j = i;
        while (j > 0 && sweep[j - 1]->pass.low > key) {
            sweep[j] = sweep[j - 1];
            --j;
        }
        sweep[j] = c;
    }
}

void TestPair(BoxCollider* a, BoxCollider* b, std::vector<Pair>& out) {
    if (!a->isTrigger && !b->isTrigger) return;
    // Pairs of boxes that kept still were carried over from the last step.
    if (!a->pass.moved && !b->pass.moved) return;
    if (a->CachedBox().root == b->CachedBox().root) return;
    // Two triggers meet once, from the one registered first.
    BoxCollider* trigger = a;
    BoxCollider* other = b;
    if (!a->isTrigger || (b->isTrigger && b->InstanceId() < a->InstanceId())) std::swap(trigger, other);
    if (BoxCollider::BoxesOverlap(trigger->CachedBox(), other->CachedBox()))
        out.push_back({trigger, other, trigger->InstanceId(), other->InstanceId(), trigger->pass.order,
                       other->pass.order});
}

bool Contains(const std::vector<Pair>& list, const Pair& p) {
    for (const Pair& q : list)
        if (q.triggerId == p.triggerId && q.otherId == p.otherId) return true;
    return false;
}

}  // namespace

void Physics3D::Register(BoxCollider* collider) {
    auto& list = S().colliders;
    if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
}

void Physics3D::Unregister(BoxCollider* collider) {
    State& s = S();
    s.colliders.erase(std::remove(s.colliders.begin(), s.colliders.end(), collider), s.colliders.end());
    if (collider->pass.inSweep) {
        s.sweep.erase(std::remove(s.sweep.begin(), s.sweep.end(), collider), s.sweep.end());
        collider->pass.inSweep = false;
    }
}

void Physics3D::Simulate() {
    State& s = S();
    // Boxes once per step; a box that kept still, stayed live and kept its kind is static.
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        BoxCollider* c = s.colliders[i];
        c->pass.order = static_cast<int>(i);
        c->pass.live = Live(c);
        if (!c->pass.live) continue;
        // Rebuilt since the last pass, by it or by anyone asking for the box in between.
        c->RefreshBox();
        const bool rebuilt = c->BoxBuilds() != c->pass.seenBuilds;
        c->pass.seenBuilds = c->BoxBuilds();
        c->pass.moved = rebuilt || !c->pass.wasLive || c->pass.wasTrigger != c->isTrigger;
        if (!c->pass.inSweep) {
            c->pass.inSweep = true;
            s.sweep.push_back(c);
        }
    }
    std::erase_if(s.sweep, [](BoxCollider* c) {
        if (c->pass.live) return false;
        c->pass.inSweep = false;
        return true;
    });

    s.previous.swap(s.touching);
    s.touching.clear();
    for (const Pair& p : s.previous)
        if (p.trigger && p.other && p.trigger->pass.live && p.other->pass.live && !p.trigger->pass.moved &&
            !p.other->pass.moved)
            s.touching.push_back(
                {p.trigger, p.other, p.triggerId, p.otherId, p.trigger->pass.order, p.other->pass.order});

    if (!s.sweep.empty()) {
        const int axis = SpreadAxis(s.sweep);
        s.axis = axis;
        SortSweep(s.sweep, axis);
        for (size_t i = 0; i < s.sweep.size(); ++i) {
            BoxCollider* a = s.sweep[i];
            for (size_t j = i + 1; j < s.sweep.size() && s.sweep[j]->pass.low <= a->pass.high; ++j)
                TestPair(a, s.sweep[j], s.touching);
        }
    }
    std::sort(s.touching.begin(), s.touching.end(), [](const Pair& a, const Pair& b) {
        return a.triggerOrder != b.triggerOrder ? a.triggerOrder < b.triggerOrder
                                                : a.otherOrder < b.otherOrder;
    });
    for (BoxCollider* c : s.colliders) {
        c->pass.wasLive = c->pass.live;
        c->pass.wasTrigger = c->isTrigger;
    }

    for (const Pair& p : s.previous)
        if (!Contains(s.touching, p) && p.trigger && p.other) TellBoth(p.trigger.Get(), p.other.Get(), false);
    for (const Pair& p : s.touching)
        if (!Contains(s.previous, p) && p.trigger && p.other) TellBoth(p.trigger.Get(), p.other.Get(), true);
}

int Physics3D::OverlapCount() {
    return static_cast<int>(S().touching.size());
}

void Physics3D::Reset() {
    State& s = S();
    for (BoxCollider* c : s.sweep)
        c->pass.inSweep = false;
    s.colliders.clear();
    s.sweep.clear();
    s.touching.clear();
    s.previous.clear();
}

BoxCollider* Physics3D::Raycast(const Ray& ray, float maxDistance, float* hitDistance) {
    BoxCollider* nearest = nullptr;
    float best = maxDistance;
    for (BoxCollider* box : S().colliders) {
        if (!box->isActiveAndEnabled()) continue;
        // Slabs in the box's own frame, where it is axis-aligned.
        const Transform& t = box->transform();
        const Vector3 origin = t.InverseTransformPoint(ray.origin);
        const Vector3 direction = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
        const Vector3 lo = box->center - box->size * 0.5f, hi = box->center + box->size * 0.5f;
        float enter = 0.0f, leave = best;
        bool missed = false;
        const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z},
                    a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
        for (int k = 0; k < 3 && !missed; ++k) {
            if (std::abs(d[k]) < 1e-9f) {
                missed = o[k] < a[k] || o[k] > b[k];
                continue;
            }
            float t0 = (a[k] - o[k]) / d[k], t1 = (b[k] - o[k]) / d[k];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            missed = enter > leave;
        }
        if (missed) continue;
        best = enter;
        nearest = box;
    }
    if (nearest && hitDistance) *hitDistance = best;
    return nearest;
}

}  // namespace engine

namespace {
// Driven by the frame loop without the core knowing this file.
[[maybe_unused]] const bool kRegistered =
    engine::EngineSubsystems::Register({"physics3d", nullptr, nullptr, nullptr, engine::Physics3D::Reset});
}  // namespace
