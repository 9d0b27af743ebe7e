/*
 * Turns device events into input state that game code can query during a frame. Once installed as
 * a subsystem, BeginFrame polls the backend, shows the events to the observer and hands them to
 * Apply, which clears the previous frame's presses and releases before applying the new events in
 * order. Those one-frame flags last until the next Apply, while held keys, buttons, the pointer,
 * the stick and the orientation keep their values until an event changes them.
 */
#include "engine/input/Input.h"

#include "engine/core/EngineSubsystems.h"

#include <algorithm>

namespace engine {

// A button outside 0 to 2 answers false, and the range test comes first so the array is not read
// out of bounds.
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().buttons[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && S().buttonsDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && S().buttonsUp[button];
}

void Input::BeginFrame() {
    State& s = S();
    std::vector<InputEvent>& events = s.polled;
    // Without a backend nothing refills the list, and last frame's events would be applied again
    // if they stayed.
    events.clear();
    if (s.backend) s.backend->Poll(events);
    if (s.observer)
        for (const InputEvent& event : events)
            s.observer(event);
    Apply(events);
}

void Input::Apply(const std::vector<InputEvent>& events) {
    for (int i = 0; i < 3; ++i)
        S().buttonsDown[i] = S().buttonsUp[i] = false;
    S().down.clear();
    S().up.clear();
    S().gamepadLost = false;
    // Fingers lifted last frame are gone; the rest are stationary until they move.
    S().touches.erase(
        std::remove_if(
            S().touches.begin(), S().touches.end(),
            [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        S().touches.end());
    for (Touch& t : S().touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f, 0.0f);
    }
    for (const InputEvent& event : events)
        ApplyOne(event);
}

bool Input::anyKeyDown() {
    if (!S().down.empty() || S().buttonsDown[0] || S().buttonsDown[1] || S().buttonsDown[2]) return true;
    return std::any_of(S().touches.begin(), S().touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void Input::ApplyOne(const InputEvent& e) {
    auto findTouch = [](int id) {
        return std::find_if(S().touches.begin(), S().touches.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    };
    // Other ids fold onto the nearest button, so 5 acts as 2. Touch and stick events use e.id
    // itself.
    const int button = std::clamp(e.id, 0, 2);
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            // A finger also drives the pointer: it stays the device in use.
            if (S().lastDevice != InputDevice::Touch || S().touches.empty())
                S().lastDevice = InputDevice::Mouse;
            S().pointer = e.position;
            S().buttons[button] = true;
            S().buttonsDown[button] = true;
            break;
        case InputEvent::Kind::PointerMove:
            if (S().touches.empty()) S().lastDevice = InputDevice::Mouse;
            S().pointer = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            S().pointer = e.position;
            S().buttons[button] = false;
            S().buttonsUp[button] = true;
            break;
        case InputEvent::Kind::TouchDown: {
            S().lastDevice = InputDevice::Touch;
            auto it = findTouch(e.id);
            // A finger id still in the list restarts its entry, which keeps ids unique for
            // findTouch.
            if (it == S().touches.end()) {
                S().touches.push_back({e.id, e.position, Vector2(0.0f, 0.0f), TouchPhase::Began});
            } else {
                it->position = e.position;
                it->phase = TouchPhase::Began;
            }
            break;
        }
        case InputEvent::Kind::TouchMove: {
            auto it = findTouch(e.id);
            if (it == S().touches.end()) break;
            // Adds up over a frame: moves from 10 to 13 to 18 give 3 + 5 = 8.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            // A finger that lands and moves in one frame still reports Began, which anyKeyDown
            // looks for.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        }
        case InputEvent::Kind::TouchUp: {
            auto it = findTouch(e.id);
            if (it == S().touches.end()) break;
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            // The entry stays until the next Apply, so the game has a frame to see the lift.
            it->phase = TouchPhase::Ended;
            break;
        }
        case InputEvent::Kind::KeyDown:
            S().lastDevice = e.fromGamepad ? InputDevice::Gamepad : InputDevice::Keyboard;
            // A repeated KeyDown for a key already held is no new press.
            if (!S().held.count(e.key)) S().down.insert(e.key);
            S().held.insert(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            // A release counts only if the key was held.
            if (S().held.erase(e.key)) S().up.insert(e.key);
            break;
        case InputEvent::Kind::Orientation:
            S().orientation = e.orientation;
            break;
        case InputEvent::Kind::StickMove: {
            const float value = std::clamp(e.position.x, -1.0f, 1.0f);
            // Each event carries one axis in position.x, with id 0 for x and 1 for y. A return to
            // 0 does not make the gamepad the device in use.
            if (e.id == 0) S().stick.x = value;
            if (e.id == 1) S().stick.y = value;
            if (value != 0.0f) S().lastDevice = InputDevice::Gamepad;
            break;
        }
        case InputEvent::Kind::GamepadAdded:
            ++S().gamepads;
            break;
        case InputEvent::Kind::GamepadRemoved:
            S().gamepads = std::max(0, S().gamepads - 1);
            S().gamepadLost = true;
            // With no gamepad left to report a return to centre, a tilted stick would stay tilted.
            if (S().gamepads == 0) S().stick = Vector2(0.0f, 0.0f);
            break;
    }
}

void Input::Install() {
    EngineSubsystems::Register({"input", &Input::BeginFrame});
}

}  // namespace engine
