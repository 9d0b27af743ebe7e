#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Graphic;

// A clickable control. It receives the pointer through the raycast targets
// at or under its object (normally its own image). Click listeners run when
// it is clicked while interactable: its own flag, active, and no
// non-interactable group above it.
class Button : public Component {
  public:
    bool interactable = true;
    Event<> onClick;
    // Keys and the d-pad reach it (a button with a key of its own, like a race's pause, may opt out).
    bool navigable = true;
    // Where keyboard focus lands first on a screen: the highest, then the first in reading order.
    int focusPriority = 0;
    // A popup's way out, which the back key presses while a finger could press it (for screens with no
    // back-key handling of their own).
    bool cancel = false;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // What a completed press and release on the button does.
    void Click();

    // Pointer routing side.
    void SetPressed(bool pressed) { pressed_ = pressed; }

    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace engine
