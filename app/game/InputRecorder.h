#pragma once

#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/storage/AppendFile.h"

// A run's input as a file: the seed and start clock it ran with, and every
// input event with the frame it arrived in, so that the same run can be
// played again. Text, one line a record; numbers are exact (hex floats).
struct InputRecordingHeader {
    static constexpr const char* kMagic = "splashway-replay 1";
    uint32_t seed = 1;
    int64_t clockTicks = 0;  // UTC ticks of the game clock at the first frame
    float fixedDt = 1.0f / 60.0f;
    std::string ads;    // the --ads text, if any
    bool park = false;  // the run started in the park
};

// Writes down every input event the game receives, with its frame.
class InputRecorder {
  public:
    // Throws std::runtime_error when the file cannot be written.
    InputRecorder(const std::string& path, const InputRecordingHeader& header);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // A frame that did not last the header's frame time (window runs).
    void RecordFrameTime(int frame, float dt);
    // Closes the recording at the given frame count (a replay stops there) and flushes it to disk.
    // Throws std::runtime_error when any of it could not be written.
    void Finish(int frameCount);

  private:
    void Record(const engine::InputEvent& e);
    void Add(const std::string& line);

    engine::AppendFile file_;
    std::string pending_;  // whole lines not written yet
    float fixedDt_;
};
