/*
 * Drains SDL's event queue on each poll and turns the events it knows into InputEvents appended to
 * the caller's list, or into calls on Application for closing, focus and minimising. Poll hands
 * each event to Translate, which sorts it by type and passes controller events on to
 * TranslateController. The two key lookups settle which keys and buttons count; a code they don't
 * know produces no event. Open controllers are held in one map, filled and emptied by the added
 * and removed events, and Rumble and the destructor work through that same map.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {
namespace {

// SDL measures from the top left; the engine from the bottom left.
Vector2 ToScreen(int x, int y) {
    // Flips y against the current window height: with a height of 600, an SDL y of 100 becomes
    // 500.
    return Vector2(static_cast<float>(x), static_cast<float>(Screen::height() - y));
}

// Finger positions come from SDL as fractions of the window, 0 to 1, not pixels, so they are
// scaled as well as flipped. In a window 800 high, y = 0.25 becomes 0.75 * 800 = 600.
Vector2 FingerToScreen(float x, float y) {
    return Vector2(x * Screen::width(), (1.0f - y) * Screen::height());
}

// Returns false for a key the engine has no use for and leaves key unwritten, so test the result
// before reading it. Several SDL keys may share one KeyCode, as Return and keypad Enter do.
bool ToKey(SDL_Keycode code, KeyCode& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = KeyCode::Escape;
            return true;
        case SDLK_SPACE:
            key = KeyCode::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = KeyCode::Return;
            return true;
        case SDLK_TAB:
            key = KeyCode::Tab;
            return true;
        case SDLK_a:
            key = KeyCode::A;
            return true;
        case SDLK_d:
            key = KeyCode::D;
            return true;
        case SDLK_w:
            key = KeyCode::W;
            return true;
        case SDLK_s:
            key = KeyCode::S;
            return true;
        case SDLK_p:
        case SDLK_PAUSE:
            key = KeyCode::Pause;
            return true;
        case SDLK_UP:
            key = KeyCode::UpArrow;
            return true;
        case SDLK_DOWN:
            key = KeyCode::DownArrow;
            return true;
        case SDLK_LEFT:
            key = KeyCode::LeftArrow;
            return true;
        case SDLK_RIGHT:
            key = KeyCode::RightArrow;
            return true;
        case SDLK_F1:
            key = KeyCode::F1;
            return true;
        default:
            return false;
    }
}

// Same contract as ToKey: key is written only when the result is true.
bool ControllerKey(Uint8 button, KeyCode& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            key = KeyCode::Return;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            key = KeyCode::Escape;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            key = KeyCode::Pause;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = KeyCode::LeftArrow;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = KeyCode::RightArrow;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = KeyCode::UpArrow;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = KeyCode::DownArrow;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInput::SdlInput() {
    // Without the controller layer (no joystick support in this SDL) the game plays on with keys and mouse.
    controllerLayer_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Handles must be closed while the controller subsystem is still up, so the loop comes before the
// quit.
SdlInput::~SdlInput() {
    for (const auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    // SDL counts subsystem starts, so only a start that succeeded is matched by a quit.
    if (controllerLayer_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True as soon as one controller accepted the request; with no controller open the loop does not
// run and the result is false.
bool SdlInput::Rumble(float low, float high, int milliseconds) {
    // Clamping first keeps the product within 16 bits: 1.5 gives 65535, 0.5 gives 32767 and a
    // negative strength gives 0.
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    bool shook = false;
    for (const auto& [id, controller] : controllers_)
        if (SDL_GameControllerHasRumble(controller) &&
            SDL_GameControllerRumble(controller, strength(low), strength(high),
                                     static_cast<Uint32>(std::max(0, milliseconds))) == 0)
            shook = true;
    return shook;
}

// Empties the whole SDL queue, so nothing that has already arrived waits for the next frame.
// Scripted events are added after the window's, so they come later in the list.
void SdlInput::Poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event, out);
    ScriptedInput::Poll(out);
}

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            // Quit, focus and pause go straight to Application and leave no entry in out, so an
            // observer of input events does not see them.
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::QueueFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::QueueFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::QueuePause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Application::QueuePause(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as their own events; their mouse echoes would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp,
                           ToScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back({K::PointerMove, ToScreen(e.motion.x, e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The finger id travels with the touch event, so a reader can match later moves and
            // the release to the finger that went down.
            const int id = static_cast<int>(e.tfinger.fingerId);
            const Vector2 at = FingerToScreen(e.tfinger.x, e.tfinger.y);
            const K kind = e.type == SDL_FINGERDOWN ? K::TouchDown
                           : e.type == SDL_FINGERUP ? K::TouchUp
                                                    : K::TouchMove;
            // The touch goes in before any pointer event made from it, both with the same
            // position.
            out.push_back({kind, at, id});
            // The first finger also drives the pointer, as on a phone.
            if (id == 0 || kind == K::TouchDown)
                out.push_back({kind == K::TouchDown ? K::PointerDown
                               : kind == K::TouchUp ? K::PointerUp
                                                    : K::PointerMove,
                               at});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key;
            // SDL repeats the key-down event while a key is held; dropping the repeats leaves one
            // KeyDown for each press. The test also stops here when ToKey fails, so the unset key
            // is never read.
            if (e.key.repeat || !ToKey(e.key.keysym.sym, key)) break;
            out.push_back({e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, {}, 0, key});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            TranslateController(e, out);
            break;
        default:
            break;
    }
}

void SdlInput::TranslateController(const SDL_Event& e, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Added carries the device index; everything after it the instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            // A controller that fails to open is skipped without an event, so GamepadAdded is sent
            // only for one that is in the map.
            if (!controller) break;
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (controllers_.count(id)) {  // announced twice: once at start-up, once as it was found
                // Opening a controller that is already open gives the same handle with its use
                // count raised, so this close gives back only the extra use and the one in the map
                // stays valid.
                SDL_GameControllerClose(controller);
                break;
            }
            // The map now owns the handle, until the removed event or the destructor closes it.
            controllers_[id] = controller;
            out.push_back({K::GamepadAdded, {}, id});
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            // An id that isn't in the map was never reported as added, so its removal is not
            // reported either. This keeps added and removed events in pairs.
            if (it == controllers_.end()) break;
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            out.push_back({K::GamepadRemoved, {}, e.cdevice.which});
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode key;
            if (!ControllerKey(e.cbutton.button, key)) break;
            InputEvent event{e.type == SDL_CONTROLLERBUTTONDOWN ? K::KeyDown : K::KeyUp, {}, 0, key};
            // Set by name because it is the last field; from here on the event is an ordinary key
            // event and only this flag tells its source.
            event.fromGamepad = true;
            out.push_back(event);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Only the left stick is passed on; the right stick and the triggers also arrive as
            // axis motion and are dropped here.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            // SDL's range is -32768 to 32767, so full deflection one way divides to slightly below
            // -1 and needs the clamp. No dead zone is applied, so small values from a resting
            // stick go through.
            const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // SDL counts down as positive; the engine, like the screen, counts up.
            const bool across = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            // Each event carries one axis only. A stick pushed fully up reads about -32767 on the
            // y axis and leaves as id 1 with value 1.
            out.push_back({K::StickMove, {across ? value : -value, 0.0f}, across ? 0 : 1});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
