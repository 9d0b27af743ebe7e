#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Start value read when the tween starts, end value fixed.
template <class T>
struct Span {
    T from{};
    T to{};
};

}  // namespace

TweenPtr Tweens::Register(const std::shared_ptr<Tweener>& tweener, const Object* target) {
    tweener->SetTarget(target);
    TweenManager::Add(tweener);
    return tweener;
}

TweenPtr Tweens::Move(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    auto span = std::make_shared<Span<Vector3>>(Span<Vector3>{Vector3::zero, end});
    return Register(
        std::make_shared<Tweener>(
            duration, [t, span] { span->from = t->position(); },
            [t, span](float k) { t->SetPosition(Vector3::LerpUnclamped(span->from, span->to, k)); }),
        t->gameObject());
}

TweenPtr Tweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    auto span = std::make_shared<Span<Vector3>>(Span<Vector3>{Vector3::zero, end});
    return Register(
        std::make_shared<Tweener>(
            duration, [t, span] { span->from = t->localPosition; },
            [t, span](float k) { t->localPosition = Vector3::LerpUnclamped(span->from, span->to, k); }),
        t->gameObject());
}

TweenPtr Tweens::AnchorPos(RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* r = &rect;
    auto span = std::make_shared<Span<Vector2>>(Span<Vector2>{Vector2::zero, end});
    return Register(
        std::make_shared<Tweener>(
            duration, [r, span] { span->from = r->anchoredPosition; },
            [r, span](float k) { r->anchoredPosition = Vector2::LerpUnclamped(span->from, span->to, k); }),
        r);
}

TweenPtr Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    auto span = std::make_shared<Span<Vector3>>(Span<Vector3>{Vector3::zero, end});
    return Register(
        std::make_shared<Tweener>(
            duration, [t, span] { span->from = t->localScale; },
            [t, span](float k) { t->localScale = Vector3::LerpUnclamped(span->from, span->to, k); }),
        t->gameObject());
}

TweenPtr Tweens::LocalRotate(Transform& transform, const Vector3& endEuler, float duration) {
    Transform* t = &transform;
    auto span = std::make_shared<Span<Vector3>>(Span<Vector3>{Vector3::zero, endEuler});
    return Register(
        std::make_shared<Tweener>(
            duration, [t, span] { span->from = t->localEulerAngles(); },
            [t, span](float k) { t->SetLocalEulerAngles(Vector3::LerpUnclamped(span->from, span->to, k)); }),
        t->gameObject());
}

TweenPtr Tweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    auto span = std::make_shared<Span<float>>(Span<float>{0.0f, endAlpha});
    return Register(std::make_shared<Tweener>(
                        duration, [g, span] { span->from = g->alpha; },
                        [g, span](float k) { g->alpha = Mathf::LerpUnclamped(span->from, span->to, k); }),
                    g);
}

TweenPtr Tweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    auto span = std::make_shared<Span<float>>(Span<float>{0.0f, endAlpha});
    return Register(std::make_shared<Tweener>(
                        duration, [g, span] { span->from = g->color.a; },
                        [g, span](float k) { g->color.a = Mathf::LerpUnclamped(span->from, span->to, k); }),
                    g);
}

TweenPtr Tweens::ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    auto span = std::make_shared<Span<Color>>(Span<Color>{Color::white, end});
    return Register(std::make_shared<Tweener>(
                        duration, [g, span] { span->from = g->color; },
                        [g, span](float k) { g->color = Color::LerpUnclamped(span->from, span->to, k); }),
                    g);
}

TweenPtr Tweens::Float(const Object* target, std::function<float()> get, std::function<void(float)> set,
                       float end, float duration) {
    auto span = std::make_shared<Span<float>>(Span<float>{0.0f, end});
    return Register(std::make_shared<Tweener>(
                        duration, [get, span] { span->from = get(); },
                        [set, span](float k) { set(Mathf::LerpUnclamped(span->from, span->to, k)); }),
                    target);
}

SequencePtr Tweens::NewSequence(const Object* target) {
    auto sequence = std::make_shared<Sequence>();
    sequence->SetTarget(target);
    TweenManager::Add(sequence);
    return sequence;
}

TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, const Object* target) {
    auto sequence = NewSequence(target);
    sequence->AppendInterval(delay).AppendCallback(std::move(callback));
    return sequence;
}

}  // namespace engine
