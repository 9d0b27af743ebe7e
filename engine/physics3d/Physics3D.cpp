#include "engine/physics3d/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
};

struct State {
    std::vector<BoxCollider*> colliders;
    std::vector<Pair> touching;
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
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<ITriggerHandler3D*>(c.get()) && !c->IsDestroyPending())
            targets.emplace_back(c.get());
    Ref<BoxCollider> otherRef(other);
    for (const auto& target : targets) {
        auto* handler = dynamic_cast<ITriggerHandler3D*>(target.Get());
        if (!handler || !otherRef) continue;
        if (enter)
            handler->OnTriggerEnter(other);
        else
            handler->OnTriggerExit(other);
    }
}

void TellBoth(BoxCollider* trigger, BoxCollider* other, bool enter) {
    Ref<BoxCollider> a(trigger), b(other);
    Tell(trigger, other, enter);
    if (a && b) Tell(other, trigger, enter);
}

bool SameRoot(const BoxCollider* a, const BoxCollider* b) {
    const Transform* ra = &a->transform();
    while (ra->parent())
        ra = ra->parent();
    const Transform* rb = &b->transform();
    while (rb->parent())
        rb = rb->parent();
    return ra == rb;
}

}  // namespace

void Physics3D::Register(BoxCollider* collider) {
    auto& list = S().colliders;
    if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
}

void Physics3D::Unregister(BoxCollider* collider) {
    auto& list = S().colliders;
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
}

void Physics3D::Simulate() {
    State& s = S();
    std::vector<Pair> now;
    for (BoxCollider* trigger : s.colliders) {
        if (!trigger->isTrigger || !Live(trigger)) continue;
        for (BoxCollider* other : s.colliders) {
            if (other == trigger || !Live(other) || SameRoot(trigger, other)) continue;
            // Two triggers meet once, from the one registered first.
            if (other->isTrigger && other->InstanceId() < trigger->InstanceId()) continue;
            if (trigger->Overlaps(*other))
                now.push_back({trigger, other, trigger->InstanceId(), other->InstanceId()});
        }
    }
    auto contains = [](const std::vector<Pair>& list, const Pair& p) {
        return std::any_of(list.begin(), list.end(), [&](const Pair& q) {
            return q.triggerId == p.triggerId && q.otherId == p.otherId;
        });
    };
    auto before = std::move(s.touching);
    s.touching = now;
    for (const Pair& p : before)
        if (!contains(now, p) && p.trigger && p.other) TellBoth(p.trigger.Get(), p.other.Get(), false);
    for (const Pair& p : now)
        if (!contains(before, p) && p.trigger && p.other) TellBoth(p.trigger.Get(), p.other.Get(), true);
}

int Physics3D::OverlapCount() {
    return static_cast<int>(S().touching.size());
}

void Physics3D::Reset() {
    S().colliders.clear();
    S().touching.clear();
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
