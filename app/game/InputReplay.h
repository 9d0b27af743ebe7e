#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/game/InputRecorder.h"
#include "engine/input/Input.h"

namespace engine {
class ScriptedInput;
}

// A recording read back, to be played through a scripted input.
class InputReplay {
  public:
    // Far beyond any real run's recording (a line an input event), and a line's length.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{1} << 30;
    static constexpr size_t kMaxLineBytes = 4096;

    // Throws std::runtime_error naming the file and line for a damaged recording.
    explicit InputReplay(const std::string& path);
    // Schedules every recorded event for its frame.
    void Schedule(engine::ScriptedInput& input) const;

    const InputRecordingHeader& Header() const { return header_; }
    float FrameTime(int frame) const;
    // The frame count at which the recorded run ended.
    int EndFrame() const { return endFrame_; }

  private:
    InputRecordingHeader header_;
    std::map<int, std::vector<engine::InputEvent>> events_;
    std::map<int, float> frameTimes_;
    int endFrame_ = 0;
};
