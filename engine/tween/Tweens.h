#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

// Makes tweens and hands them to the manager; each is bound to the object
// it animates and starts playing this frame.
class Tweens {
  public:
    static TweenPtr Move(Transform& transform, const Vector3& end, float duration);
    static TweenPtr LocalMove(Transform& transform, const Vector3& end, float duration);
    static TweenPtr AnchorPos(RectTransform& rect, const Vector2& end, float duration);
    static TweenPtr Scale(Transform& transform, const Vector3& end, float duration);
    static TweenPtr Scale(Transform& transform, float end, float duration) {
        return Scale(transform, Vector3(end, end, end), duration);
    }
    // Local Euler angles, interpolated as angles so a turn of 360 spins once.
    static TweenPtr LocalRotate(Transform& transform, const Vector3& endEuler, float duration);
    static TweenPtr Fade(CanvasGroup& group, float endAlpha, float duration);
    static TweenPtr Fade(Graphic& graphic, float endAlpha, float duration);
    static TweenPtr ColorTo(Graphic& graphic, const Color& end, float duration);
    // Any float held by a live object: a camera's field of view, a slider's value.
    static TweenPtr Float(const Object* target, std::function<float()> get, std::function<void(float)> set,
                          float end, float duration) {
        return To<float>(target, std::move(get), std::move(set), end, duration);
    }
    template <class Camera>
    static TweenPtr FieldOfView(Camera& camera, float end, float duration) {
        Camera* c = &camera;
        return To<float>(
            c, [c] { return c->fieldOfView; }, [c](float v) { c->fieldOfView = v; }, end, duration);
    }
    // One property of a live object: get reads its start value when the tween starts, set writes the
    // value of every frame. Every factory above is one of these.
    template <class T, class Get, class Set>
    static TweenPtr To(const Object* target, Get get, Set set, const T& end, float duration) {
        auto from = std::make_shared<T>();
        return Register(std::make_shared<Tweener>(
                            duration, [get, from] { *from = get(); },
                            [set, from, end](float k) { set(LerpUnclamped(*from, end, k)); }),
                        target);
    }
    // An empty sequence, in the manager; it may also be bound to a target.
    static SequencePtr NewSequence(const Object* target = nullptr);
    // A callback after a delay, as a tween (it can be killed or run unscaled).
    static TweenPtr DelayedCall(float delay, std::function<void()> callback, const Object* target = nullptr);

  private:
    static float LerpUnclamped(float a, float b, float k) { return Mathf::LerpUnclamped(a, b, k); }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float k) {
        return Vector2::LerpUnclamped(a, b, k);
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float k) {
        return Vector3::LerpUnclamped(a, b, k);
    }
    static Color LerpUnclamped(const Color& a, const Color& b, float k) {
        return Color::LerpUnclamped(a, b, k);
    }
    static TweenPtr Register(const std::shared_ptr<Tweener>& tweener, const Object* target);
};

}  // namespace engine
