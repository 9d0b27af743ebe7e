/*
 * Sets the image each frame to its starting colour or to disabledColor, depending on whether the
 * button beside it is interactable.
 */
#include "race/screens/ButtonStateTint.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ButtonStateTint::Awake() {
    button_ = GetComponent<engine::Button>();
    image_ = GetComponent<engine::Image>();
    if (image_) normalColor = image_->color;
}

void ButtonStateTint::LateUpdate() {
    if (button_ && image_) image_->color = button_->IsInteractable() ? normalColor : disabledColor;
}
