#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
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
    std::unordered_map<const std::type_info*, bool> byType;
};

Graphic* AsGraphic(Component* component) {
    const auto [entry, added] = Current<GraphicTypes>().byType.try_emplace(&typeid(*component), false);
    if (added) entry->second = dynamic_cast<Graphic*>(component) != nullptr;
    return entry->second ? static_cast<Graphic*>(component) : nullptr;
}

// Depth first in sibling order: the last hit is drawn on top.
void CollectHits(const GameObject* object, const Canvas& canvas, Vector2 point, Graphic*& topmost) {
    if (!object->activeInHierarchy()) return;
    for (const auto& component : object->Components()) {
        Graphic* graphic = AsGraphic(component.get());
        if (!graphic || !graphic->IsRaycastable()) continue;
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
    const Vector3 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) Press(Vector2(mouse.x, mouse.y));
    if (Input::GetMouseButtonUp(0)) Release(Vector2(mouse.x, mouse.y));
    if (Input::touchCount() > 0) {
        const Touch& touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) Press(touch.position);
        if (touch.phase == TouchPhase::Ended) Release(touch.position);
        if (touch.phase == TouchPhase::Canceled && pressed_) {
            pressed_->SetPressed(false);
            pressed_.Reset();
        }
    }
}

void EventSystem::Press(Vector2 position) {
    if (pressed_) pressed_->SetPressed(false);
    pressed_ = ButtonAt(position);
    if (pressed_) pressed_->SetPressed(true);
    pressedSceneObject_ = pressed_ ? nullptr : SceneObjectAt(position);
}

Component* EventSystem::SceneObjectAt(Vector2 screenPosition) {
    if (RaycastTopmost(screenPosition)) return nullptr;
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
    return Physics3D::Raycast(ray, camera->farClipPlane);
}

void EventSystem::Release(Vector2 position) {
    if (Component* scene = pressedSceneObject_.Get()) {
        pressedSceneObject_.Reset();
        if (SceneObjectAt(position) == scene) {
            for (const auto& component : scene->gameObject()->Components())
                if (auto* handler = dynamic_cast<IPointerClickHandler*>(component.get());
                    handler && component->isActiveAndEnabled())
                    handler->OnPointerClick();
        }
    }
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
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Graphic* topmost = nullptr;
    for (Canvas* canvas : canvases) {
        Graphic* hit = nullptr;
        CollectHits(canvas->gameObject(), *canvas, canvas->ScreenToCanvas(screenPosition), hit);
        if (hit) topmost = hit;
    }
    return topmost;
}

Button* EventSystem::ButtonAt(Vector2 screenPosition) {
    Graphic* hit = RaycastTopmost(screenPosition);
    if (!hit) return nullptr;
    for (const Transform* t = &hit->gameObject()->transform(); t; t = t->parent()) {
        if (auto* button = t->gameObject()->GetComponent<Button>())
            return button->IsInteractable() ? button : nullptr;
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace engine
