/*
 * Gives the button a click handler that does nothing.
 */
#include "race/screens/NoInternetButton.h"

#include "engine/ui/Button.h"

void NoInternetButton::OnEnable() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe([] {});
}
