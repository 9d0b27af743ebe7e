#include "app/game/InputRecorder.h"

#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

#include "engine/core/Time.h"

namespace {

// Lines go out in batches of about this many bytes: a write per input event would cost more than
// the event, and a batch is still only whole lines.
constexpr size_t kBatchBytes = 64 * 1024;

std::string Hex(float value) {
    char text[48];
    // Hexadecimal notation loses no bits, so strtod reads back the same float; 0.5 is written as
    // 0x1p-1 or an equal form.
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const InputRecordingHeader& header)
    : fixedDt_(header.fixedDt) {
    // Opening a pipe for writing waits for a reader, for ever if none comes.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode))
        throw std::runtime_error("the recording " + path + " is not a regular file");
    if (!file_.Open(path)) throw std::runtime_error(file_.Error());
    Add(std::string(InputRecordingHeader::kMagic) + "\nseed " + std::to_string(header.seed) + "\nclock " +
        std::to_string(header.clockTicks) + "\ndt " + Hex(header.fixedDt) + "\n");
    if (!header.ads.empty()) Add("ads " + header.ads + "\n");
    if (header.park) Add("mode park\n");
    engine::Input::SetObserver([this](const engine::InputEvent& e) { Record(e); });
}

InputRecorder::~InputRecorder() {
    engine::Input::SetObserver(nullptr);
}

void InputRecorder::Add(const std::string& line) {
    pending_ += line;
    if (pending_.size() < kBatchBytes) return;
    file_.Append(pending_);
    pending_.clear();
}

void InputRecorder::Record(const engine::InputEvent& e) {
    Add("e " + std::to_string(engine::Time::FrameCount()) + ' ' + std::to_string(static_cast<int>(e.kind)) +
        ' ' + Hex(e.position.x) + ' ' + Hex(e.position.y) + ' ' + std::to_string(e.id) + ' ' +
        std::to_string(static_cast<int>(e.key)) + ' ' + std::to_string(static_cast<int>(e.orientation)) +
        (e.fromGamepad ? " 1\n" : "\n"));
}

void InputRecorder::RecordFrameTime(int frame, float dt) {
    if (dt != fixedDt_) Add("t " + std::to_string(frame) + ' ' + Hex(dt) + '\n');
}

void InputRecorder::Finish(int frameCount) {
    engine::Input::SetObserver(nullptr);
    pending_ += "end " + std::to_string(frameCount) + '\n';
    file_.Append(pending_);
    pending_.clear();
    if (!file_.Sync()) throw std::runtime_error("the recording is incomplete: " + file_.Error());
}
