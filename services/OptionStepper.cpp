/*
 * Steps one percentage option by buttons. The text is redrawn through the PlayerOptions change
 * event, not by the press itself, so several controls of one option agree while enabled.
 */
#include "services/OptionStepper.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void OptionStepper::Awake() {
    if (less) less->onClick.Subscribe([this] { Step(-1); });
    if (more) more->onClick.Subscribe([this] { Step(1); });
}

void OptionStepper::OnEnable() {
    changedToken_ = PlayerOptions::Changed().Subscribe([this] { Show(); });
    Show();
}

void OptionStepper::OnDisable() {
    PlayerOptions::Changed().Unsubscribe(changedToken_);
}

// step must not be 0, as it divides. With step 10, 47 goes up to 50 and down to 40; a volume at
// 100 asks for 110, is clamped back, and stepped stays silent.
void OptionStepper::Step(int direction) {
    const int before = PlayerOptions::Get(option);
    // From an odd value a step lands on the next multiple, so the values stay round.
    const int target = direction > 0 ? (before / step + 1) * step : ((before + step - 1) / step - 1) * step;
    PlayerOptions::Change(option, target);
    if (PlayerOptions::Get(option) != before) stepped.Raise();
}

void OptionStepper::Show() {
    if (valueText) valueText->text = std::to_string(PlayerOptions::Get(option)) + "%";
}
