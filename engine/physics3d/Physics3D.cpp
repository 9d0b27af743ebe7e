#include "engine/physics3d/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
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

// A box's reach along the sweep axis, kept beside it so that sorting and searching read one array.
struct Span {
    float low;
    float high;
    BoxCollider* box;
    bool trigger;
};

struct State {
    std::vector<BoxCollider*> colliders;
    // Boxes that moved this pass, sorted by their low ends along the sweep axis.
    std::vector<Span> moving;
    // For each place in the moving list, the place of the first trigger at or after it.
    std::vector<size_t> nextTrigger;
    // Boxes that kept still, by kind, sorted by their low ends: they stay put for many passes, and a
    // moving box finds the ones it may meet by a search instead of a sweep through all of them.
    std::vector<Span> stillTriggers;
    std::vector<Span> stillSolids;
    // The widest span in each still list since it was last rebuilt, to know where a search starts.
    float stillTriggerWidth = 0.0f;
    float stillSolidWidth = 0.0f;
    int movingTriggers = 0;
    std::vector<Pair> touching;
    std::vector<Pair> previous;
    // One handler list per nesting depth: a handler may cause another report.
    // A handler is kept beside its component, whose handle says whether it still lives.
    struct Handler {
        Ref<Component> component;
        ITriggerHandler3D* handler;
    };
    std::vector<std::vector<Handler>> handlerLists;
    int handlerDepth = 0;
    int axis = 0;
    // Passes since the axis was chosen, and the box count it was chosen for.
    int axisAge = 0;
    size_t axisCount = 0;
    // A pass visits only the moving boxes while nothing could have changed a still or dead one: no
    // watched transform moved, no component or object changed state, no box changed shape and none
    // came or went since the last pass began.
    unsigned seenStillMoves = 0;
    unsigned seenStateChanges = 0;
    unsigned seenShapeChanges = 0;
    bool visitAll = true;
    // Moving boxes that kept still this pass, on their way to the still lists.
    std::vector<BoxCollider*> settling;

    // The transform watch channel of the boxes that keep still.
    int stillWatch = Transform::OpenWatchChannel();

    State() {
        // Room for a crowded field's overlaps up front rather than when a race first crowds.
        touching.reserve(256);
        previous.reserve(256);
    }
};

State& S() {
    return Current<State>();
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
        if (auto* handler = dynamic_cast<ITriggerHandler3D*>(c.get()); handler && !c->IsDestroyPending())
            s.handlerLists[depth].push_back({c.get(), handler});
    Ref<BoxCollider> otherRef(other);
    // Indexed, not held by reference: a nested report may grow the outer list.
    for (size_t i = 0; i < s.handlerLists[depth].size(); ++i) {
        if (!s.handlerLists[depth][i].component || !otherRef) continue;
        ITriggerHandler3D* handler = s.handlerLists[depth][i].handler;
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

// Whether the box may have moved since the last pass; a moved box's ball is placed anew. Known: the
// box's centre, size, kind and liveness are as the last pass saw them (nothing changed any box's state
// or shape since), so only its transform needs a look.
template <bool Known>
bool Follow(BoxCollider& c) {
    const Transform& t = c.transform();
    BoxCollider::PassState& pass = c.pass;
    // A version says nothing about changes made while the transform was left stale.
    if (pass.seenComposed && t.Version() == pass.seenVersion &&
        (Known || (pass.seen && Same(c.center, pass.seenCenter) && Same(c.size, pass.seenSize))))
        return false;
    const Transform* parent = t.parent();
    const unsigned parentVersion = parent ? parent->Version() : 0;
    const bool atOrigin = Known ? pass.atOrigin : Same(c.center, Vector3::zero);
    Vector3 scale;
    // Most boxes sit on their object's origin. One carried by a parent that moved since the last pass
    // (a racer's tube) is placed from the parent without composing its own turn; one whose parent
    // kept still is composed, so that the next pass can see it keep still too.
    if (atOrigin && parent && (Known || pass.seen) && parentVersion != pass.parentVersion) {
        t.PeekPositionAndScale(pass.ballCentre, scale);
    } else {
        pass.ballCentre = atOrigin ? t.position() : t.TransformPoint(c.center);
        scale = t.lossyScale();
    }
    pass.seenComposed = t.IsComposed();
    pass.parentVersion = parentVersion;
    if ((!Known && (!pass.seen || !Same(c.size, pass.seenSize))) || !Same(scale, pass.ballScale)) {
        // Half the diagonal, a little more so that rounding never leaves a corner outside.
        const Vector3 diagonal = Vector3::Scale(c.size, scale);
        pass.ballRadius = diagonal.Magnitude() * 0.5f * 1.0001f + 1e-6f;
        pass.ballScale = scale;
    }
    pass.seenVersion = t.Version();
    if (!Known) {
        pass.seenCenter = c.center;
        pass.seenSize = c.size;
        pass.atOrigin = atOrigin;
        pass.seen = true;
    }
    return true;
}

// Sweeps along the axis over which the boxes spread the most.
int SpreadAxis(const std::vector<BoxCollider*>& colliders) {
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 hi = -lo;
    for (const BoxCollider* c : colliders) {
        if (!c->pass.live) continue;
        lo = Vector3::Min(lo, c->pass.ballCentre);
        hi = Vector3::Max(hi, c->pass.ballCentre);
    }
    const Vector3 spread = hi - lo;
    if (spread.x >= spread.y && spread.x >= spread.z) return 0;
    return spread.y >= spread.z ? 1 : 2;
}

Span SpanOf(BoxCollider* c, int axis) {
    const float centre = (&c->pass.ballCentre.x)[axis];
    return {centre - c->pass.ballRadius, centre + c->pass.ballRadius, c, c->isTrigger};
}

// Boxes move little between steps: insertion sort is nearly linear here.
void SortByLow(std::vector<Span>& spans) {
    for (size_t i = 1; i < spans.size(); ++i) {
        if (!(spans[i - 1].low > spans[i].low)) continue;
        const Span span = spans[i];
        size_t j = i;
        while (j > 0 && spans[j - 1].low > span.low) {
            spans[j] = spans[j - 1];
            --j;
        }
        spans[j] = span;
    }
}

float Widest(const std::vector<Span>& spans) {
    float width = 0.0f;
    for (const Span& s : spans)
        width = std::max(width, s.high - s.low);
    return width;
}

void InsertStill(std::vector<Span>& list, float& width, const Span& span) {
    const auto at = std::upper_bound(list.begin(), list.end(), span.low,
                                     [](float low, const Span& s) { return low < s.low; });
    list.insert(at, span);
    width = std::max(width, span.high - span.low);
}

void DropGone(std::vector<Span>& list, float& width) {
    const size_t before = list.size();
    std::erase_if(list, [](const Span& s) { return !s.box->pass.inStill; });
    if (list.size() != before) width = Widest(list);
}

// Balls that meet along the sweep axis may still be far apart; only balls that meet are worth boxes.
bool BallsMeet(const BoxCollider* a, const BoxCollider* b) {
    const float reach = a->pass.ballRadius + b->pass.ballRadius;
    return !((a->pass.ballCentre - b->pass.ballCentre).SqrMagnitude() > reach * reach);
}

// Two boxes whose balls meet, at least one a trigger and one moved.
void TestBoxes(BoxCollider* a, BoxCollider* b, std::vector<Pair>& out) {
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

void TestPair(BoxCollider* a, BoxCollider* b, std::vector<Pair>& out) {
    if (!a->isTrigger && !b->isTrigger) return;
    // Pairs of boxes that kept still were carried over from the last step.
    if (!a->pass.moved && !b->pass.moved) return;
    if (BallsMeet(a, b)) TestBoxes(a, b, out);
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
    S().visitAll = true;
}

void Physics3D::Unregister(BoxCollider* collider) {
    State& s = S();
    s.visitAll = true;
    if (collider->pass.inStill) collider->transform().Unwatch(s.stillWatch);
    s.colliders.erase(std::remove(s.colliders.begin(), s.colliders.end(), collider), s.colliders.end());
    auto drop = [collider](std::vector<Span>& list) {
        std::erase_if(list, [collider](const Span& span) { return span.box == collider; });
    };
    if (collider->pass.inMoving) drop(s.moving);
    if (collider->pass.inStill) {
        drop(s.stillTriggers);
        drop(s.stillSolids);
    }
    collider->pass.inMoving = collider->pass.inStill = false;
}

namespace {

// Boxes lie apart on the heap and the pass waits on each: the caller asks for the one after next early.
void Prefetch(const BoxCollider* c) {
    __builtin_prefetch(&c->pass);
    __builtin_prefetch(c->gameObject());
}

// Marks whether the box is live and whether it moved since the last pass.
template <bool Known>
void Mark(BoxCollider& c) {
    BoxCollider::PassState& pass = c.pass;
    if constexpr (Known) {
        // Live and of the same kind as at the last pass, which found it moving.
        pass.moved = Follow<true>(c);
    } else {
        pass.live = Live(&c);
        // What this pass saw, for the next one: handlers called below cannot change it first.
        const bool wasLive = pass.wasLive, wasTrigger = pass.wasTrigger;
        pass.wasLive = pass.live;
        pass.wasTrigger = c.isTrigger;
        // A box that kept still, stayed live and kept its kind is static.
        pass.moved = pass.live && (Follow<false>(c) || !wasLive || wasTrigger != c.isTrigger);
    }
}

// Marks every box; true when a still box stopped being one.
bool FollowBoxes(State& s) {
    bool stillLeft = false;
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        BoxCollider* c = s.colliders[i];
        if (i + 2 < s.colliders.size()) Prefetch(s.colliders[i + 2]);
        BoxCollider::PassState& pass = c->pass;
        pass.order = static_cast<int>(i);
        Mark<false>(*c);
        if (pass.inStill && (!pass.live || pass.moved)) {
            pass.inStill = false;
            c->transform().Unwatch(s.stillWatch);
            stillLeft = true;
        }
    }
    return stillLeft;
}

// The same for the boxes that moved at the last pass alone, when nothing can have changed the others;
// true when one of them kept still.
bool FollowMovingBoxes(State& s) {
    bool keptStill = false;
    // Read once: the marks written below could, for all the compiler knows, be the list's own.
    const Span* spans = s.moving.data();
    const size_t count = s.moving.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 < count) Prefetch(spans[i + 2].box);
        BoxCollider& c = *spans[i].box;
        Mark<true>(c);
        keptStill |= !c.pass.moved;
    }
    return keptStill;
}

void Settle(State& s, BoxCollider* c) {
    c->pass.inStill = true;
    // Its transform is composed (it was seen composed and unchanged), so its next move is counted.
    c->transform().Watch(s.stillWatch);
    if (c->isTrigger)
        InsertStill(s.stillTriggers, s.stillTriggerWidth, SpanOf(c, s.axis));
    else
        InsertStill(s.stillSolids, s.stillSolidWidth, SpanOf(c, s.axis));
}

// Brings the moving list and the still lists up to date with this pass's marks, along the given axis.
void PlaceBoxes(State& s, bool visitedAll, bool stillLeft, bool movingLeft, bool axisChanged) {
    s.settling.clear();
    // Only a visit of every box finds dead ones; otherwise only moving boxes that kept still leave.
    if (visitedAll || movingLeft)
        std::erase_if(s.moving, [&s, visitedAll](const Span& span) {
            BoxCollider::PassState& pass = span.box->pass;
            if (pass.live && pass.moved) return false;
            pass.inMoving = false;
            if (!visitedAll && pass.live) s.settling.push_back(span.box);
            return true;
        });
    if (stillLeft) {
        DropGone(s.stillTriggers, s.stillTriggerWidth);
        DropGone(s.stillSolids, s.stillSolidWidth);
    }
    if (axisChanged) {
        for (auto* list : {&s.stillTriggers, &s.stillSolids}) {
            for (Span& span : *list)
                span = SpanOf(span.box, s.axis);
            std::sort(list->begin(), list->end(), [](const Span& a, const Span& b) { return a.low < b.low; });
        }
        s.stillTriggerWidth = Widest(s.stillTriggers);
        s.stillSolidWidth = Widest(s.stillSolids);
    }
    if (visitedAll) {
        for (BoxCollider* c : s.colliders) {
            BoxCollider::PassState& pass = c->pass;
            if (!pass.live) continue;
            if (pass.moved) {
                if (!pass.inMoving) s.moving.push_back({0.0f, 0.0f, c, false});
                pass.inMoving = true;
            } else if (!pass.inStill) {
                Settle(s, c);
            }
        }
    } else {
        // Only moving boxes were visited: those that kept still join the still lists, in the order of
        // registration as they would have when every box was visited.
        std::sort(s.settling.begin(), s.settling.end(),
                  [](const BoxCollider* a, const BoxCollider* b) { return a->pass.order < b->pass.order; });
        for (BoxCollider* c : s.settling)
            Settle(s, c);
    }
    // Counted in a local: a store through the state could be the list's own, and would be read again.
    int triggers = 0;
    const int axis = s.axis;
    for (Span& span : s.moving) {
        span = SpanOf(span.box, axis);
        triggers += span.trigger;
    }
    s.movingTriggers = triggers;
    SortByLow(s.moving);
}

// Tests a moving box against the still boxes of one list whose spans may meet its own. The moving
// boxes come in order of their low ends, so where the search starts only ever moves on. The lists
// are kept so that every such pair has a trigger (a solid box only meets still triggers) and a box
// that moved.
inline void TestAgainstStill(const Span& m, const std::vector<Span>& still, float width, size_t& start,
                             std::vector<Pair>& out) {
    // No span in the list is wider than the widest, so one that starts further back ends before this one.
    const float from = m.low - width * 1.0001f;
    const Span* spans = still.data();
    const size_t count = still.size();
    size_t first = start;
    while (first < count && spans[first].low < from)
        ++first;
    start = first;
    for (size_t k = first; k < count && spans[k].low <= m.high; ++k)
        if (spans[k].high >= m.low && BallsMeet(m.box, spans[k].box)) TestBoxes(m.box, spans[k].box, out);
}

void TestMovingPairs(State& s) {
    const size_t n = s.moving.size();
    // Two moving solid boxes never report: with no moving trigger there is nothing to sweep.
    if (s.movingTriggers > 0) {
        s.nextTrigger.resize(n + 1);
        s.nextTrigger[n] = n;
        for (size_t k = n; k-- > 0;)
            s.nextTrigger[k] = s.moving[k].trigger ? k : s.nextTrigger[k + 1];
        for (size_t i = 0; i < n; ++i) {
            const Span& a = s.moving[i];
            if (a.trigger) {
                for (size_t j = i + 1; j < n && s.moving[j].low <= a.high; ++j)
                    TestPair(a.box, s.moving[j].box, s.touching);
            } else {
                // A solid box meets only triggers; the list is in order of the low ends, so the
                // first trigger beyond reach ends the search.
                for (size_t j = s.nextTrigger[i + 1]; j < n && s.moving[j].low <= a.high;
                     j = s.nextTrigger[j + 1])
                    TestPair(a.box, s.moving[j].box, s.touching);
            }
        }
    }
    size_t triggerStart = 0, solidStart = 0;
    for (const Span& m : s.moving) {
        TestAgainstStill(m, s.stillTriggers, s.stillTriggerWidth, triggerStart, s.touching);
        if (m.trigger) TestAgainstStill(m, s.stillSolids, s.stillSolidWidth, solidStart, s.touching);
    }
}

}  // namespace

void Physics3D::Install() {
    Application::SetHook(FrameStage::AfterFixedUpdate, "physics3d", [] { Simulate(); });
}

void Physics3D::Simulate() {
    State& s = S();
    if (s.colliders.empty() && s.touching.empty()) return;
    // Counted from here: what handlers change below is seen at the next pass.
    const unsigned stillMoves = Transform::WatchedChanges(s.stillWatch);
    const unsigned stateChanges = Component::StateChanges();
    const unsigned shapeChanges = BoxShapeChanges::Count();
    const bool visitAll = s.visitAll || stillMoves != s.seenStillMoves ||
                          stateChanges != s.seenStateChanges || shapeChanges != s.seenShapeChanges;
    s.seenStillMoves = stillMoves;
    s.seenStateChanges = stateChanges;
    s.seenShapeChanges = shapeChanges;
    s.visitAll = false;
    bool stillLeft = false, movingLeft = false;
    if (visitAll)
        stillLeft = FollowBoxes(s);
    else
        movingLeft = FollowMovingBoxes(s);
    // The spread changes slowly; the axis only decides how fast the search is, never its result.
    const int sortedAxis = s.axis;
    if (s.axisAge-- <= 0 || s.axisCount != s.colliders.size()) {
        s.axis = SpreadAxis(s.colliders);
        s.axisAge = 30;
        s.axisCount = s.colliders.size();
    }
    PlaceBoxes(s, visitAll, stillLeft, movingLeft, s.axis != sortedAxis);

    s.previous.swap(s.touching);
    s.touching.clear();
    // Pairs of boxes that kept still were carried over from the last step.
    for (const Pair& p : s.previous)
        if (p.trigger && p.other && p.trigger->pass.live && p.other->pass.live && !p.trigger->pass.moved &&
            !p.other->pass.moved)
            s.touching.push_back(
                {p.trigger, p.other, p.triggerId, p.otherId, p.trigger->pass.order, p.other->pass.order});
    TestMovingPairs(s);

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
    for (auto* list : {&s.moving, &s.stillTriggers, &s.stillSolids}) {
        for (const Span& span : *list) {
            if (span.box->pass.inStill) span.box->transform().Unwatch(s.stillWatch);
            span.box->pass.inMoving = span.box->pass.inStill = false;
        }
        list->clear();
    }
    s.visitAll = true;
    s.colliders.clear();
    s.stillTriggerWidth = s.stillSolidWidth = 0.0f;
    s.axisAge = 0;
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
