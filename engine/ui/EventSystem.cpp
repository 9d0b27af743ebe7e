/*
 * Turns mouse, first-finger touch and key input into button clicks, scene-object clicks and a
 * moving focus ring. Update moves the ring, then hands pointer changes to Press and Release: Press
 * remembers what went down, and Release clicks it only if the same thing is under the pointer on
 * the way up. Pointer and ring both rely on ButtonAt, itself built on RaycastTopmost, so the keys
 * reach no button that a press at its centre would miss. Escape waits for LateUpdate, which leaves
 * other components' Update the chance to consume the key first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A walk meets far more components than graphics, and a checked cast that fails costs more than
// the rest of the walk: whether a type is a graphic is asked once per type.
struct GraphicTypes {
    // Keyed by the address of the type record, so a lookup hashes a pointer and not a name.
    std::unordered_map<const std::type_info*, bool> byType;
};

Graphic* AsGraphic(Component* component) {
    // The entry goes in as false and the checked cast corrects it only when the type is new. The
    // answer holds for each object of the same dynamic type, which is what makes the static_cast
    // below valid. The component must not be null, as typeid would throw.
    const auto [entry, added] = Current<GraphicTypes>().byType.try_emplace(&typeid(*component), false);
    if (added) entry->second = dynamic_cast<Graphic*>(component) != nullptr;
    return entry->second ? static_cast<Graphic*>(component) : nullptr;
}

// At 60 frames a second this looks for a button four times a second.
constexpr int kRingLookupFrames = 15;

// Depth first in sibling order: the last hit is drawn on top.
void CollectHits(const GameObject* object, const Canvas& canvas, Vector2 point, Graphic*& topmost) {
    // An inactive object ends the walk for its whole subtree.
    if (!object->activeInHierarchy()) return;
    for (const auto& component : object->Components()) {
        Graphic* graphic = AsGraphic(component.get());
        if (!graphic || !graphic->IsRaycastable()) continue;
        // Overwrites instead of returning at the first hit: an object comes before its children,
        // and a later sibling after an earlier one, so the last write is the one in front.
        if (graphic->rectTransform()->CanvasRect().Contains(point)) topmost = graphic;
    }
    for (const Transform* child : object->transform().Children()) {
        const GameObject* childObject = child->gameObject();
        // A nested canvas is sorted on its own.
        if (childObject->GetComponent<Canvas>()) continue;
        CollectHits(childObject, canvas, point, topmost);
    }
}

}  // namespace

void EventSystem::Update() {
    if (FindObjectOfType<EventSystem>() != this) return;
    Navigate();
    const Vector3 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) Press(Vector2(mouse.x, mouse.y));
    if (Input::GetMouseButtonUp(0)) Release(Vector2(mouse.x, mouse.y));
    if (Input::touchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) Press(touch.position);
        if (touch.phase == TouchPhase::Ended) Release(touch.position);
        // A cancelled touch lets the button up without a click, because only Release clicks.
        if (touch.phase == TouchPhase::Canceled && pressed_) {
            pressed_->SetPressed(false);
            pressed_.Reset();
        }
    }
}

void EventSystem::Press(Vector2 position) {
    // If a press arrives while another is still held, the old button is let up first and does not
    // stay pressed.
    if (pressed_) pressed_->SetPressed(false);
    pressed_ = ButtonAt(position);
    if (pressed_) pressed_->SetPressed(true);
    // At most one of the two references is set. A press on a graphic without a usable button sets
    // neither, since SceneObjectAt gives null under any graphic that is hit.
    pressedSceneObject_ = pressed_ ? nullptr : SceneObjectAt(position);
}

Component* EventSystem::SceneObjectAt(Vector2 screenPosition) {
    if (RaycastTopmost(screenPosition)) return nullptr;
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
    // The ray ends at the far clip plane, so nothing beyond the camera's view depth can be
    // clicked.
    return Physics3D::Raycast(ray, camera->farClipPlane);
}

void EventSystem::Release(Vector2 position) {
    // The reference is cleared before the handlers run, so what they do meets no press still
    // pending. The same collider must be under the pointer again, and handlers on disabled
    // components are passed over.
    if (Component* scene = pressedSceneObject_.Get()) {
        pressedSceneObject_.Reset();
        if (SceneObjectAt(position) == scene) {
            for (const auto& component : scene->gameObject()->Components())
                if (auto* handler = dynamic_cast<IPointerClickHandler*>(component.get());
                    handler && component->isActiveAndEnabled())
                    handler->OnPointerClick();
        }
    }
    // Cleared before Click, which may change the screen. The button is let up even when the
    // pointer has slid off it; a button that stopped being interactable since the press gets no
    // click, because ButtonAt then returns null.
    Button* pressed = pressed_.Get();
    pressed_.Reset();
    if (!pressed) return;
    pressed->SetPressed(false);
    if (ButtonAt(position) == pressed) pressed->Click();
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPosition) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : FindObjectsOfType<Canvas>())
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) canvases.push_back(canvas);
    // Ascending, so a hit on a later canvas replaces an earlier one: with orders 0, 10 and 5, hits
    // on 0 and 5 give the one on 5. Canvases of equal order keep the order they were found in, and
    // the last of them wins.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Graphic* topmost = nullptr;
    for (Canvas* canvas : canvases) {
        Graphic* hit = nullptr;
        // The point is converted for each canvas, since each may have its own scale.
        CollectHits(canvas->gameObject(), *canvas, canvas->ScreenToCanvas(screenPosition), hit);
        if (hit) topmost = hit;
    }
    return topmost;
}

Button* EventSystem::ButtonAt(Vector2 screenPosition) {
    Graphic* hit = RaycastTopmost(screenPosition);
    if (!hit) return nullptr;
    // Climbs from the graphic hit, often a label or picture inside the button. The first button
    // found settles it: if it is not interactable the answer is null, and no outer button is
    // tried.
    for (const Transform* t = &hit->gameObject()->transform(); t; t = t->parent()) {
        if (auto* button = t->gameObject()->GetComponent<Button>())
            return button->IsInteractable() ? button : nullptr;
        // Checked after the button, so a button on the canvas object itself still counts, while
        // one outside the canvas does not.
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::LateUpdate() {
    if (!Input::GetKeyDown(KeyCode::Escape) || FindObjectOfType<EventSystem>() != this) return;
    if (Button* cancel = CancelButton()) {
        // Consumed before the click, so that code run by the click does not take the same Escape
        // for its own.
        Input::ConsumeKeyDown(KeyCode::Escape);
        cancel->Click();
    }
}

Button* EventSystem::CancelButton() {
    // The first match wins. A cancel button under a popup fails the hit test in IsFocusable, and
    // one that is not navigable is left out as well.
    for (Button* button : FindObjectsOfType<Button>())
        if (button->cancel && IsFocusable(button)) return button;
    return nullptr;
}

Button* EventSystem::FocusRing() {
    const EventSystem* routing = FindObjectOfType<EventSystem>();
    return routing ? routing->focusedButton() : nullptr;
}

bool EventSystem::IsFocusable(Button* button) {
    // Null is accepted because Navigate passes its reference here even when the button is gone.
    // The cheap tests come first and the hit test last.
    if (!button || !button->navigable || !button->IsInteractable()) return false;
    const auto* rect = button->GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay) return false;
    const Rect r = rect->ScreenRect();
    // Where a finger would find it: not covered, not off the screen.
    return r.width > 0.0f && r.height > 0.0f && ButtonAt(r.center()) == button;
}

std::vector<Button*> EventSystem::FocusableButtons() {
    std::vector<Button*> found;
    for (Button* button : FindObjectsOfType<Button>())
        if (IsFocusable(button)) found.push_back(button);
    auto centre = [](const Button* b) { return b->GetComponent<RectTransform>()->ScreenRect().center(); };
    // A row is what lies within a third of a button's height: small misalignments read as one line.
    std::stable_sort(found.begin(), found.end(), [&](const Button* a, const Button* b) {
        const Vector2 ca = centre(a), cb = centre(b);
        // Buttons 90 and 60 pixels high give a tolerance of 20: centres at y 500 and 515 count as
        // one row and go left to right, while one at 525 comes before one at 500, as y grows
        // upwards.
        const float tolerance = std::min(a->GetComponent<RectTransform>()->ScreenRect().height,
                                         b->GetComponent<RectTransform>()->ScreenRect().height) /
                                3.0f;
        if (std::abs(ca.y - cb.y) > tolerance) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return found;
}

// Only a higher priority replaces the choice, so among equals the first in reading order stays. An
// empty list gives null.
Button* EventSystem::FirstFocus(const std::vector<Button*>& candidates) {
    Button* first = nullptr;
    for (Button* button : candidates)
        if (!first || button->focusPriority > first->focusPriority) first = button;
    return first;
}

// The closest button whose centre lies that way, straying sideways counting double.
Button* EventSystem::Nearest(const std::vector<Button*>& candidates, const Button& from, Vector2 direction) {
    const Vector2 origin = from.GetComponent<RectTransform>()->ScreenRect().center();
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* button : candidates) {
        if (button == &from) continue;
        const Vector2 to = button->GetComponent<RectTransform>()->ScreenRect().center() - origin;
        const float along = to.x * direction.x + to.y * direction.y;
        const float across = std::abs(to.x * direction.y - to.y * direction.x);
        // Drops buttons behind or level with the origin.
        if (along <= 1.0f) continue;
        // Going right, a button 200 across and 50 down scores 200 + 2 * 50 = 300 and beats one 100
        // across and 120 down, which scores 340.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = button;
            bestScore = score;
        }
    }
    return best;
}

void EventSystem::Navigate() {
    const InputDevice device = Input::lastDevice();
    if (device != InputDevice::Keyboard && device != InputDevice::Gamepad) {
        // Only the ring is hidden: focused_ is kept, so the next key brings it back on the same
        // button if that can still be reached.
        ringShown_ = false;
        return;
    }
    const struct {
        KeyCode key;
        Vector2 direction;
    } moves[] = {{KeyCode::UpArrow, {0, 1}},    {KeyCode::W, {0, 1}},          {KeyCode::DownArrow, {0, -1}},
                 {KeyCode::S, {0, -1}},         {KeyCode::LeftArrow, {-1, 0}}, {KeyCode::A, {-1, 0}},
                 {KeyCode::RightArrow, {1, 0}}, {KeyCode::D, {1, 0}}};
    Vector2 direction;
    // Keys pressed in the same frame add up, so opposite ones cancel out.
    for (const auto& move : moves)
        if (Input::GetKeyDown(move.key)) direction = direction + move.direction;
    const bool next = Input::GetKeyDown(KeyCode::Tab);
    const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    const bool stillThere = IsFocusable(focused_.Get());
    const bool wasShown = ringShown_ && stillThere;
    // Only a key or a screen change needs the list of buttons: a ring at rest costs one hit test, and a
    // screen without one (a race) is looked at again a few times a second.
    const bool key = direction != Vector2::zero || next || confirm;
    if (!key && (wasShown || Time::FrameCount() % kRingLookupFrames != 0)) return;
    const std::vector<Button*> candidates = FocusableButtons();
    if (!stillThere) focused_ = FirstFocus(candidates);
    ringShown_ = focused_.Get() != nullptr;
    // The first key after the mouse, or on a new screen, only shows where the ring is.
    if (!ringShown_ || !wasShown) return;
    if (confirm) {
        // Both keys are consumed before the click, whichever was pressed, so the screen it opens
        // does not take the same press. Nothing touches the button afterwards, as the click may
        // have removed it.
        Input::ConsumeKeyDown(KeyCode::Return);
        Input::ConsumeKeyDown(KeyCode::Space);
        focused_->Click();
        return;
    }
    Button* to = nullptr;
    if (next) {
        auto at = std::find(candidates.begin(), candidates.end(), focused_.Get());
        // Wraps from the last button to the first. The list cannot be empty here, because the
        // focused button has just passed the test that fills it.
        to = at == candidates.end() || at + 1 == candidates.end() ? candidates.front() : *(at + 1);
    } else {
        to = Nearest(candidates, *focused_, direction);
    }
    // With no button that way the ring stays where it is.
    if (to) focused_ = to;
}

}  // namespace engine
