/*
 * Shows one setting as name and value and passes button presses to DebugController. Change sends
 * the stored index with +1 or -1 and displays the text that comes back.
 */
#include "shell/DebugSwitch.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/DebugController.h"

void DebugSwitch::Start() {
    // The click handlers are not unsubscribed here, so they test a Ref and do nothing once the row
    // is gone.
    engine::Ref<DebugSwitch> self(this);
    if (decreaseButton)
        decreaseButton->onClick.Subscribe([self] {
            if (self) self->Decrease();
        });
    if (increaseButton)
        increaseButton->onClick.Subscribe([self] {
            if (self) self->Increase();
        });
}

void DebugSwitch::Initialize(int index, const std::string& name, const std::string& initialValue) {
    debugSettingIndex = index;
    settingName = name;
    Show(initialValue);
}

void DebugSwitch::Change(int value) {
    if (DebugController* debug = DebugController::Instance())
        Show(debug->ChangeGameSetting(debugSettingIndex, value));
}

void DebugSwitch::Show(const std::string& value) {
    if (selectionText) selectionText->text = settingName + ": " + value;
}
