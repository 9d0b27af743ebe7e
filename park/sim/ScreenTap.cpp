/*
 * Answers a press with a ring at the touched point, reusing a pool of inactive copies. Start fills
 * the pool; Update borrows a copy, places it in canvas units, animates it, and schedules its
 * deactivation, which is what hands it back. A copy's active flag is the sole record of whether it
 * is in use.
 */
#include "park/sim/ScreenTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/fx/Animator.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Features::ScreenTap {

void ScreenTap::Start() {
    Initialize(kPoolSize, tapObj);
}

void ScreenTap::Update() {
    if (!engine::Input::anyKeyDown() || objects.empty()) return;
    engine::GameObject* tap = GetObject();
    if (!tap) return;
    tap->SetActive(true);
    // The pointer position is the fallback for a press that has no touch beginning in this frame.
    engine::Vector3 pointer = engine::Input::mousePosition();
    // A finger that came down is where the player touched.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) {
            pointer = engine::Vector3(touch.position.x, touch.position.y, 0.0f);
            break;
        }
    // Pointer coordinates are in screen pixels and the anchored position in canvas units: at a
    // scale factor of 1.5, pixel 540 becomes 360. A missing canvas or a factor of zero counts as
    // 1, which also avoids dividing by zero.
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    if (auto* rect = tap->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {pointer.x / scale, pointer.y / scale};
    if (auto* animator = tap->GetComponent<engine::Animator>()) animator->SetTrigger("Start");
    // The ring opens and fades as it goes.
    tap->transform().localScale = engine::Vector3::one * 0.4f;
    engine::Tweens::Scale(tap->transform(), 1.0f, kShowSeconds)->SetTarget(tap);
    // The delayed call runs 0.4 seconds later, so it checks that the copy still exists.
    engine::Ref<engine::GameObject> shown(tap);
    engine::Tweens::DelayedCall(
        kShowSeconds,
        [shown] {
            if (shown) shown->SetActive(false);
        },
        tap);
}

void ScreenTap::Initialize(int count, engine::GameObject* sample) {
    if (!sample) return;
    for (int k = 0; k < count; ++k)
        AddObject(sample);
}

engine::GameObject* ScreenTap::AddObject(engine::GameObject* sample) {
    engine::GameObject* copy = engine::Instantiate(sample, canvasTransform);
    if (!copy) return nullptr;
    copy->name = sample->name;
    copy->SetActive(false);
    objects.push_back(copy);
    return copy;
}

// Returns the first idle copy, or grows the pool when all are showing, so an eleventh ring within
// 0.4 seconds gets a new object that stays in the pool. Without a template the first copy serves
// as one, so the pool must not be empty then; Update checks that beforehand.
engine::GameObject* ScreenTap::GetObject() {
    for (engine::GameObject* object : objects)
        if (!object->activeSelf()) return object;
    return AddObject(tapObj ? tapObj : objects.front());
}

int ScreenTap::VisibleCount() const {
    int visible = 0;
    for (const engine::GameObject* object : objects)
        visible += object->activeSelf() ? 1 : 0;
    return visible;
}

}  // namespace Features::ScreenTap
