#include "engine/input/Input.h"

#include "engine/core/EngineSubsystems.h"

#include <algorithm>

namespace engine {

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && buttons_[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && buttonsDown_[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && buttonsUp_[button];
}

void Input::BeginFrame() {
    // Kept between frames, so polling needs no fresh list.
    static std::vector<InputEvent> events;
    events.clear();
    if (backend_) backend_->Poll(events);
    if (observer_)
        for (const InputEvent& event : events)
            observer_(event);
    Apply(events);
}

void Input::Apply(const std::vector<InputEvent>& events) {
    for (int i = 0; i < 3; ++i)
        buttonsDown_[i] = buttonsUp_[i] = false;
    down_.clear();
    up_.clear();
    gamepadLost_ = false;
    // Fingers lifted last frame are gone; the rest are stationary until they move.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f, 0.0f);
    }
    for (const InputEvent& event : events)
        ApplyOne(event);
}

bool Input::anyKeyDown() {
    if (!down_.empty() || buttonsDown_[0] || buttonsDown_[1] || buttonsDown_[2]) return true;
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void Input::ApplyOne(const InputEvent& e) {
    auto findTouch = [](int id) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    };
    const int button = std::clamp(e.id, 0, 2);
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            // A finger also drives the pointer: it stays the device in use.
            if (lastDevice_ != InputDevice::Touch || touches_.empty()) lastDevice_ = InputDevice::Mouse;
            pointer_ = e.position;
            buttons_[button] = true;
            buttonsDown_[button] = true;
            break;
        case InputEvent::Kind::PointerMove:
            if (touches_.empty()) lastDevice_ = InputDevice::Mouse;
            pointer_ = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            pointer_ = e.position;
            buttons_[button] = false;
            buttonsUp_[button] = true;
            break;
        case InputEvent::Kind::TouchDown: {
            lastDevice_ = InputDevice::Touch;
            auto it = findTouch(e.id);
            if (it == touches_.end()) {
                touches_.push_back({e.id, e.position, Vector2(0.0f, 0.0f), TouchPhase::Began});
            } else {
                it->position = e.position;
                it->phase = TouchPhase::Began;
            }
            break;
        }
        case InputEvent::Kind::TouchMove: {
            auto it = findTouch(e.id);
            if (it == touches_.end()) break;
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        }
        case InputEvent::Kind::TouchUp: {
            auto it = findTouch(e.id);
            if (it == touches_.end()) break;
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            it->phase = TouchPhase::Ended;
            break;
        }
        case InputEvent::Kind::KeyDown:
            lastDevice_ = e.fromGamepad ? InputDevice::Gamepad : InputDevice::Keyboard;
            if (!held_.count(e.key)) down_.insert(e.key);
            held_.insert(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            if (held_.erase(e.key)) up_.insert(e.key);
            break;
        case InputEvent::Kind::Orientation:
            orientation_ = e.orientation;
            break;
        case InputEvent::Kind::StickMove: {
            const float value = std::clamp(e.position.x, -1.0f, 1.0f);
            if (e.id == 0) stick_.x = value;
            if (e.id == 1) stick_.y = value;
            if (value != 0.0f) lastDevice_ = InputDevice::Gamepad;
            break;
        }
        case InputEvent::Kind::GamepadAdded:
            ++gamepads_;
            break;
        case InputEvent::Kind::GamepadRemoved:
            gamepads_ = std::max(0, gamepads_ - 1);
            gamepadLost_ = true;
            if (gamepads_ == 0) stick_ = Vector2(0.0f, 0.0f);
            break;
    }
}

void Input::Reset() {
    backend_ = nullptr;
    observer_ = nullptr;
    pointer_ = Vector2(0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        buttons_[i] = buttonsDown_[i] = buttonsUp_[i] = false;
    touches_.clear();
    held_.clear();
    down_.clear();
    up_.clear();
    orientation_ = DeviceOrientation::Portrait;
    stick_ = Vector2(0.0f, 0.0f);
    gamepads_ = 0;
    gamepadLost_ = false;
    lastDevice_ = InputDevice::Mouse;
}

}  // namespace engine

namespace {
// Driven by the frame loop without the core knowing this file.
[[maybe_unused]] const bool kRegistered = engine::EngineSubsystems::Register(
    {"input", engine::Input::BeginFrame, nullptr, nullptr, engine::Input::Reset});
}  // namespace
