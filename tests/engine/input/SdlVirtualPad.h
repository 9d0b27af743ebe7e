#pragma once

#include <vector>

// A game controller that exists only in SDL (its virtual joystick): plugged
// in when made, pulled out when destroyed, its buttons and stick set by the
// test and its rumbles counted. SDL's joystick layer must be up (SdlInput
// brings it up).
class SdlVirtualPad {
  public:
    enum class Button { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
    struct Rumble {
        int low, high;
    };

    // withRumble false: a controller without motors.
    explicit SdlVirtualPad(bool withRumble = true);
    ~SdlVirtualPad();
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

    void Set(Button button, bool down);
    // -1 ... 1, right and up positive, as the engine counts.
    void Stick(float across, float along = 0.0f);
    void Unplug();
    bool Plugged() const { return joystick_ != nullptr; }
    const std::vector<Rumble>& Rumbles() const { return rumbles_; }

  private:
    static int OnRumble(void* self, unsigned short low, unsigned short high);

    void* joystick_ = nullptr;
    int instance_ = -1;
    std::vector<Rumble> rumbles_;
};
