/*
 * Builds tweens that animate one property of a scene or interface object. A factory captures a raw
 * pointer in a getter and a setter and passes them to To, which wraps them in a Tweener and
 * registers it. The target binding matters because those pointers do not keep the object alive.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Add does not advance the tween, so settings chained on the returned pointer are in place before
// the manager's next pass.
TweenPtr Tweens::Register(const std::shared_ptr<Tweener>& tweener, const Object* target) {
    tweener->SetTarget(target);
    TweenManager::Add(tweener);
    return tweener;
}

TweenPtr Tweens::Move(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    // The target is the game object, not the transform, so killing this tween by target takes the
    // game object's pointer.
    return To<Vector3>(
        t->gameObject(), [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end,
        duration);
}

TweenPtr Tweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return To<Vector3>(
        t->gameObject(), [t] { return *t->localPosition; }, [t](const Vector3& v) { t->localPosition = v; },
        end, duration);
}

TweenPtr Tweens::AnchorPos(RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* r = &rect;
    return To<Vector2>(
        r, [r] { return r->anchoredPosition; }, [r](const Vector2& v) { r->anchoredPosition = v; }, end,
        duration);
}

TweenPtr Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return To<Vector3>(
        t->gameObject(), [t] { return *t->localScale; }, [t](const Vector3& v) { t->localScale = v; }, end,
        duration);
}

TweenPtr Tweens::LocalRotate(Transform& transform, const Vector3& endEuler, float duration) {
    Transform* t = &transform;
    // The angles are blended as plain numbers, not along the shortest arc: from 350 to 10 the
    // halfway value is 180, not 0.
    return To<Vector3>(
        t->gameObject(), [t] { return t->localEulerAngles(); },
        [t](const Vector3& v) { t->SetLocalEulerAngles(v); }, endEuler, duration);
}

TweenPtr Tweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return To<float>(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration);
}

TweenPtr Tweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return To<float>(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

TweenPtr Tweens::ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    // Writes the whole color, alpha included, so with a Fade on the same graphic the one played
    // later in the frame decides the alpha.
    return To<Color>(
        g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, duration);
}

SequencePtr Tweens::NewSequence(const Object* target) {
    auto sequence = std::make_shared<Sequence>();
    sequence->SetTarget(target);
    TweenManager::Add(sequence);
    return sequence;
}

TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, const Object* target) {
    auto sequence = NewSequence(target);
    // The interval lengthens the empty time line, so with a delay of 2 the callback sits at 2
    // seconds.
    sequence->AppendInterval(delay).AppendCallback(std::move(callback));
    return sequence;
}

}  // namespace engine
