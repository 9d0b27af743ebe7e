#pragma once

#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Input from a script: events queued for a frame number, or for the next
// frame. Tests, headless runs and the autoplay bot drive the game this way,
// through the same path as a real window.
class ScriptedInput : public InputBackend {
  public:
    void Poll(std::vector<InputEvent>& out) override;

    // Queue for the next polled frame.
    void Push(const InputEvent& event) { next_.push_back(event); }
    void PointerDown(Vector2 position) { Push({InputEvent::Kind::PointerDown, position}); }
    void PointerMove(Vector2 position) { Push({InputEvent::Kind::PointerMove, position}); }
    void PointerUp(Vector2 position) { Push({InputEvent::Kind::PointerUp, position}); }
    void Click(Vector2 position) {
        PointerDown(position);
        PointerUp(position);
    }
    void KeyPress(KeyCode key) {
        Push({InputEvent::Kind::KeyDown, {}, 0, key});
        Push({InputEvent::Kind::KeyUp, {}, 0, key});
    }
    void SetOrientation(DeviceOrientation orientation) {
        Push({InputEvent::Kind::Orientation, {}, 0, KeyCode::Escape, orientation});
    }
    // Queue for a given frame (Time::FrameCount() at the start of that frame).
    void PushAt(int frame, const InputEvent& event) { scheduled_[frame].push_back(event); }

  private:
    std::vector<InputEvent> next_;
    std::map<int, std::vector<InputEvent>> scheduled_;
};

}  // namespace engine
