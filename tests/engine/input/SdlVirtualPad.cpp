/*
 * Puts a made-up controller into SDL and turns the test's calls into its button and axis state.
 * The constructor attaches the device and opens a handle, Set and Stick write through that handle,
 * and Unplug closes it and detaches the device. SDL calls OnRumble with the object's address, so
 * the pad must stay where it was built while attached.
 */
#include "tests/engine/input/SdlVirtualPad.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

SDL_GameControllerButton ToSdl(SdlVirtualPad::Button button) {
    switch (button) {
        case SdlVirtualPad::Button::A:
            return SDL_CONTROLLER_BUTTON_A;
        case SdlVirtualPad::Button::B:
            return SDL_CONTROLLER_BUTTON_B;
        case SdlVirtualPad::Button::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case SdlVirtualPad::Button::DpadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case SdlVirtualPad::Button::DpadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case SdlVirtualPad::Button::DpadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case SdlVirtualPad::Button::DpadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_A;
}

// Clamped before the cast, since 2.0 would give 65534, more than a Sint16 holds. 1 becomes 32767,
// -1 becomes -32767 and 0.5 is cut to 16383.
Sint16 Axis(float value) {
    return static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
}

}  // namespace

SdlVirtualPad::SdlVirtualPad(bool withRumble) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One low bit set for each button, and below for each axis: six axes give (1 << 6) - 1 = 63.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.name = "Test pad";
    desc.userdata = this;
    // Otherwise it stays null from SDL_zero, which SDL takes as a device that cannot rumble.
    if (withRumble) desc.Rumble = &SdlVirtualPad::OnRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) throw std::runtime_error(std::string("no virtual joystick: ") + SDL_GetError());
    // A handle of our own to set its state through; the game opens it again as a controller.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick)
        throw std::runtime_error(std::string("cannot open the virtual joystick: ") + SDL_GetError());
    joystick_ = joystick;
    instance_ = SDL_JoystickInstanceID(joystick);
}

SdlVirtualPad::~SdlVirtualPad() {
    Unplug();
}

void SdlVirtualPad::Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    joystick_ = nullptr;
    // Device indices shift as devices come and go, so the one from attaching may be stale; the
    // instance id finds the device again.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

void SdlVirtualPad::Set(Button button, bool down) {
    if (joystick_)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), ToSdl(button), down ? 1 : 0);
}

void SdlVirtualPad::Stick(float across, float along) {
    if (!joystick_) return;
    auto* joystick = static_cast<SDL_Joystick*>(joystick_);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Axis(across));
    // SDL's y axis grows downwards, so up, positive here, is sent negative.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, Axis(-along));
}

int SdlVirtualPad::OnRumble(void* self, unsigned short low, unsigned short high) {
    static_cast<SdlVirtualPad*>(self)->rumbles_.push_back({low, high});
    return 0;
}
