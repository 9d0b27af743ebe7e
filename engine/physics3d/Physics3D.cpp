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
    // For each place in the sweep, the place of the first trigger at or after it.
    std::vector<size_t> nextTrigger;
    std::vector<Pair> touching;
    std::vector<Pair> previous;
    // One handler list per nesting depth: a handler may cause another report.
    std::vector<std::vector<Ref<Component>>> handlerLists;
    int handlerDepth = 0;
    int axis = 0;
    // No ends are placed yet (or they belong to a world since reset).
    bool unsorted = true;
    // Passes since the axis was chosen, and the box count it was chosen for.
    int axisAge = 0;
    size_t axisCount = 0;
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

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Whether the box may have moved since the last pass; a moved box's ball is placed anew.
bool Follow(BoxCollider& c) {
    const Transform& t = c.transform();
    BoxCollider::PassState& pass = c.pass;
    if (pass.seen && t.Version() == pass.seenVersion && Same(c.center, pass.seenCenter) &&
        Same(c.size, pass.seenSize))
        return false;
    // Most boxes sit on their object's origin.
    pass.ballCentre = Same(c.center, Vector3::zero) ? t.position() : t.TransformPoint(c.center);
    const Vector3 scale = t.lossyScale();
    if (!pass.seen || !Same(scale, pass.ballScale) || !Same(c.size, pass.seenSize)) {
        // Half the diagonal, a little more so that rounding never leaves a corner outside.
        const Vector3 diagonal = Vector3::Scale(c.size, scale);
        pass.ballRadius = diagonal.Magnitude() * 0.5f * 1.0001f + 1e-6f;
        pass.ballScale = scale;
    }
    pass.seenVersion = t.Version();
    pass.seenCenter = c.center;
    pass.seenSize = c.size;
    pass.seen = true;
    return true;
}

// Sweeps along the axis over which the boxes spread the most.
int SpreadAxis(const std::vector<BoxCollider*>& live) {
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 hi = -lo;
    for (const BoxCollider* c : live) {
        lo = Vector3::Min(lo, c->pass.ballCentre);
        hi = Vector3::Max(hi, c->pass.ballCentre);
    }
    const Vector3 spread = hi - lo;
    if (spread.x >= spread.y && spread.x >= spread.z) return 0;
    return spread.y >= spread.z ? 1 : 2;
}

void SortSweep(std::vector<BoxCollider*>& sweep, int axis, bool axisChanged) {
    // A box that kept still keeps its ends along an unchanged axis.
    for (BoxCollider* c : sweep) {
        if (c->pass.placed && !axisChanged) continue;
        const float centre = (&c->pass.ballCentre.x)[axis];
        c->pass.low = centre - c->pass.ballRadius;
        c->pass.high = centre + c->pass.ballRadius;
        c->pass.placed = true;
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
    // Balls that meet along the sweep axis may still be far apart; only balls that meet are worth boxes.
    const float reach = a->pass.ballRadius + b->pass.ballRadius;
    if ((a->pass.ballCentre - b->pass.ballCentre).SqrMagnitude() > reach * reach) return;
    const BoxCollider::WorldBox& boxA = a->Box();
    const BoxCollider::WorldBox& boxB = b->Box();
    if (boxA.root == boxB.root) return;
    // Two triggers meet once, from the one registered first.
    BoxCollider* trigger = a;
    BoxCollider* other = b;
    if (!a->isTrigger || (b->isTrigger && b->InstanceId() < a->InstanceId())) std::swap(trigger, other);
    if (BoxCollider::BoxesOverlap(boxA, boxB))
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
    // A box that kept still, stayed live and kept its kind is static.
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        BoxCollider* c = s.colliders[i];
        // Boxes lie apart on the heap and the pass waits on each: ask for the one after next early.
        if (i + 2 < s.colliders.size()) {
            __builtin_prefetch(&s.colliders[i + 2]->pass);
            __builtin_prefetch(s.colliders[i + 2]->gameObject());
        }
        BoxCollider::PassState& pass = c->pass;
        pass.order = static_cast<int>(i);
        pass.live = Live(c);
        // What this pass saw, for the next one: handlers called below cannot change it first.
        const bool wasLive = pass.wasLive, wasTrigger = pass.wasTrigger;
        pass.wasLive = pass.live;
        pass.wasTrigger = c->isTrigger;
        if (!pass.live) continue;
        const bool followed = Follow(*c);
        pass.moved = followed || !wasLive || wasTrigger != c->isTrigger;
        if (pass.moved) pass.placed = false;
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
        // The spread changes slowly; the axis only decides how fast the sweep is, never its result.
        const int sortedAxis = s.axis;
        if (s.axisAge-- <= 0 || s.axisCount != s.sweep.size()) {
            s.axis = SpreadAxis(s.sweep);
            s.axisAge = 30;
            s.axisCount = s.sweep.size();
        }
        SortSweep(s.sweep, s.axis, s.axis != sortedAxis || s.unsorted);
        s.unsorted = false;
        const size_t n = s.sweep.size();
        s.nextTrigger.resize(n + 1);
        s.nextTrigger[n] = n;
        for (size_t k = n; k-- > 0;)
            s.nextTrigger[k] = s.sweep[k]->isTrigger ? k : s.nextTrigger[k + 1];
        for (size_t i = 0; i < n; ++i) {
            BoxCollider* a = s.sweep[i];
            const float reach = a->pass.high;
            if (a->isTrigger) {
                for (size_t j = i + 1; j < n && s.sweep[j]->pass.low <= reach; ++j)
                    TestPair(a, s.sweep[j], s.touching);
            } else {
                // A solid box meets only triggers; the sweep is in order of the low ends, so the
                // first trigger beyond reach ends the search.
                for (size_t j = s.nextTrigger[i + 1]; j < n && s.sweep[j]->pass.low <= reach;
                     j = s.nextTrigger[j + 1])
                    TestPair(a, s.sweep[j], s.touching);
            }
        }
    }
    std::sort(s.touching.begin(), s.touching.end(), [](const Pair& a, const Pair& b) {
        return a.triggerOrder != b.triggerOrder ? a.triggerOrder < b.triggerOrder
                                                : a.otherOrder < b.otherOrder;
    });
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
    s.axisAge = 0;
    s.unsorted = true;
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
