#pragma once

#include <vector>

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
//
// Keys and a controller's d-pad move a focus ring over the buttons a finger
// could press now (those not covered by a popup): the arrows (or W, A, S, D)
// to the nearest one that way, Tab to the next in reading order, Return or
// Space presses it. The ring shows while the keys or a controller are the
// device in use; the first key after the mouse only brings it back. When its
// button goes away it lands on the new screen's first button.
//
// The back key, when nothing else took it this frame, presses the cancel
// button a finger could press now (a popup's way out).
class EventSystem : public Component {
  public:
    void Update() override;
    void LateUpdate() override;

    // Queries in screen pixels, origin at the lower left.
    static Graphic* RaycastTopmost(Vector2 screenPosition);
    static Button* ButtonAt(Vector2 screenPosition);
    // The collider under the point, or null when an interface element covers it.
    static Component* SceneObjectAt(Vector2 screenPosition);
    Button* pressedButton() const { return pressed_.Get(); }
    // The button the ring is on, or null while no ring shows.
    Button* focusedButton() const { return ringShown_ ? focused_.Get() : nullptr; }
    // The ring of the routing event system, if it shows one.
    static Button* FocusRing();
    // Buttons the keys can reach now, in reading order (top to bottom, then left to right).
    static std::vector<Button*> FocusableButtons();
    static bool IsFocusable(Button* button);
    // The cancel button a finger could press now, if any.
    static Button* CancelButton();

  private:
    void Press(Vector2 position);
    void Release(Vector2 position);
    void Navigate();
    static Button* FirstFocus(const std::vector<Button*>& candidates);
    static Button* Nearest(const std::vector<Button*>& candidates, const Button& from, Vector2 direction);

    Ref<Button> pressed_;
    Ref<Component> pressedSceneObject_;
    Ref<Button> focused_;
    bool ringShown_ = false;
};

}  // namespace engine
