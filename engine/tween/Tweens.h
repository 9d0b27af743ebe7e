#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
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
                          float end, float duration);
    template <class Camera>
    static TweenPtr FieldOfView(Camera& camera, float end, float duration) {
        Camera* c = &camera;
        return Float(
            c, [c] { return c->fieldOfView; }, [c](float v) { c->fieldOfView = v; }, end, duration);
    }
    // An empty sequence, in the manager; it may also be bound to a target.
    static SequencePtr NewSequence(const Object* target = nullptr);
    // A callback after a delay, as a tween (it can be killed or run unscaled).
    static TweenPtr DelayedCall(float delay, std::function<void()> callback, const Object* target = nullptr);

  private:
    static TweenPtr Register(const std::shared_ptr<Tweener>& tweener, const Object* target);
};

}  // namespace engine
