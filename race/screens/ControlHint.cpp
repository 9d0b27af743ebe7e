/*
 * Chooses the steering text that fits the input device used last and puts it on the line, both on
 * enabling and on every update, so the hint follows a change of device or of the tap-to-steer
 * option.
 */
#include "race/screens/ControlHint.h"

#include "engine/input/Input.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Text.h"
#include "services/PlayerOptions.h"

void ControlHint::ReadTexts(const engine::DataReader& texts) {
    mouse = texts.String("mouse");
    touch = texts.String("touch");
    keyboard = texts.String("keyboard");
    gamepad = texts.String("gamepad");
    tapToSteer = texts.String("tapToSteer");
}

const std::string& ControlHint::Current() const {
    switch (engine::Input::lastDevice()) {
        case engine::InputDevice::Keyboard:
            return keyboard;
        case engine::InputDevice::Gamepad:
            return gamepad;
        case engine::InputDevice::Touch:
            return PlayerOptions::Current().tapToSteer ? tapToSteer : touch;
        case engine::InputDevice::Mouse:
            break;
    }
    // The mouse case breaks out to here, so a device value outside the list also gets a text.
    return PlayerOptions::Current().tapToSteer ? tapToSteer : mouse;
}

void ControlHint::Show() {
    // Compared first, since this runs every frame and the text seldom changes.
    if (text && text->text != Current()) text->text = Current();
}
