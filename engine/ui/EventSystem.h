#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class Graphic;

// A scene object (with a box collider) that hears clicks on itself.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

// Routes the pointer (mouse button 0 or the first finger) to the interface,
// once a frame in its Update. The topmost raycast target under the pointer
// decides: canvases by sorting order, then later siblings and children over
// earlier ones. The button it belongs to (the nearest one at or above it)
// receives the press when interactable; a target that belongs to no button,
// or to one that is not interactable, swallows the press, so nothing behind
// a popup reacts. A click is a press and a release on the same button. Only
// the first active event system routes. A click that no interface element
// catches goes to the scene object under the pointer: the nearest box
// collider hit by the main camera's ray, whose IPointerClickHandler components hear it.
class EventSystem : public Component {
  public:
    void Update() override;

    // Queries in screen pixels, origin at the lower left.
    static Graphic* RaycastTopmost(Vector2 screenPosition);
    static Button* ButtonAt(Vector2 screenPosition);
    // The collider under the point, or null when an interface element covers it.
    static Component* SceneObjectAt(Vector2 screenPosition);
    Button* pressedButton() const { return pressed_.Get(); }

  private:
    void Press(Vector2 position);
    void Release(Vector2 position);

    Ref<Button> pressed_;
    Ref<Component> pressedSceneObject_;
};

}  // namespace engine
