/*
 * Flips one on-or-off option per button press and redraws from the option itself, whichever
 * control changed it.
 */
#include "services/OptionSwitch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void OptionSwitch::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe([this] { Flip(); });
}

void OptionSwitch::OnEnable() {
    changedToken_ = PlayerOptions::Changed().Subscribe([this] { Show(); });
    Show();
}

void OptionSwitch::OnDisable() {
    PlayerOptions::Changed().Unsubscribe(changedToken_);
}

// Change raises Changed before it returns, so an enabled switch already shows the new state when
// flipped goes out.
void OptionSwitch::Flip() {
    const bool on = PlayerOptions::Get(option) == 0;
    PlayerOptions::Change(option, on ? 1 : 0);
    flipped.Raise(on);
}

void OptionSwitch::Show() {
    const bool on = PlayerOptions::Get(option) == 1;
    if (stateText) stateText->text = on ? onText : offText;
    if (image) image->color = on ? onColor : offColor;
}
