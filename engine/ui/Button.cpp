/*
 * Decides whether a button takes input, and raises its click event only while that test passes.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
