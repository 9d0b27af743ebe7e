/*
 * Drains SDL's event queue and translates it into engine input. Poll feeds each SDL event to
 * Translate, which either appends InputEvents to the list or passes window and quit events to
 * Application; the base class then appends the scripted events. Mouse and finger positions go
 * through separate helpers because SDL reports them in different units.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/core/Application.h"

namespace engine {
namespace {

// SDL measures from the top left; the engine from the bottom left.
Vector2 ToScreen(int x, int y) {
    // With a height of 600, y = 0 at the top becomes 600 and y = 600 becomes 0.
    return Vector2(static_cast<float>(x), static_cast<float>(Screen::height() - y));
}

// SDL gives finger positions as fractions of the window, so they are scaled as well as flipped: on
// an 800 by 600 screen, (0.25, 0.25) becomes (200, 450).
Vector2 FingerToScreen(float x, float y) {
    return Vector2(x * Screen::width(), (1.0f - y) * Screen::height());
}

// Returns false for keys the engine does not map and leaves key unset, so callers must test the
// result before reading it.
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
            key = KeyCode::Return;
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

}  // namespace

void SdlInput::Poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    // Empties the whole queue, so several events can land in one frame, in the order SDL reported
    // them.
    while (SDL_PollEvent(&event))
        Translate(event, out);
    ScriptedInput::Poll(out);
}

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    switch (e.type) {
        // Quit, focus and pause go straight to Application and add nothing to the input list.
        case SDL_QUIT:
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
            // The id is left at its default of 0, which Input reads as button 0.
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp,
                           ToScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // The same filter as for buttons: motion synthesised from a touch is already covered
            // by the finger events.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back({K::PointerMove, ToScreen(e.motion.x, e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = static_cast<int>(e.tfinger.fingerId);
            const Vector2 at = FingerToScreen(e.tfinger.x, e.tfinger.y);
            const K kind = e.type == SDL_FINGERDOWN ? K::TouchDown
                           : e.type == SDL_FINGERUP ? K::TouchUp
                                                    : K::TouchMove;
            // Goes out before the pointer event below, carrying the finger id; the pointer event
            // carries no id and so acts as button 0.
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
            // SDL's auto-repeat is dropped, so holding a key sends a single KeyDown. ToKey must
            // succeed before key is read below.
            if (e.key.repeat || !ToKey(e.key.keysym.sym, key)) break;
            // The empty position and the 0 only fill the fields that come before key.
            out.push_back({e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, {}, 0, key});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
