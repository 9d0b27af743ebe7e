/*
 * Writes a recording as lines of text: the header on construction, then each input event as the
 * observer reports it, the unusual frame times and finally an end line. The observer refers to
 * this object, so it is removed both by Finish and on destruction.
 */
#include "app/game/InputRecorder.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/Time.h"

namespace {

std::string Hex(float value) {
    char text[48];
    // Hexadecimal notation loses no bits, so strtod reads back the same float; 0.5 is written as
    // 0x1p-1 or an equal form.
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const InputRecordingHeader& header)
    : out_(path, std::ios::trunc), fixedDt_(header.fixedDt) {
    if (!out_) throw std::runtime_error("cannot write the recording " + path);
    out_ << InputRecordingHeader::kMagic << "\nseed " << header.seed << "\nclock " << header.clockTicks
         << "\ndt " << Hex(header.fixedDt) << "\n";
    if (!header.ads.empty()) out_ << "ads " << header.ads << "\n";
    if (header.park) out_ << "mode park\n";
    engine::Input::SetObserver([this](const engine::InputEvent& e) { Record(e); });
}

InputRecorder::~InputRecorder() {
    engine::Input::SetObserver(nullptr);
}

void InputRecorder::Record(const engine::InputEvent& e) {
    out_ << "e " << engine::Time::FrameCount() << ' ' << static_cast<int>(e.kind) << ' ' << Hex(e.position.x)
         << ' ' << Hex(e.position.y) << ' ' << e.id << ' ' << static_cast<int>(e.key) << ' '
         << static_cast<int>(e.orientation) << '\n';
}

void InputRecorder::RecordFrameTime(int frame, float dt) {
    // The exact comparison is deliberate: a frame left out is replayed with the header's dt, which
    // must then be identical.
    if (dt != fixedDt_) out_ << "t " << frame << ' ' << Hex(dt) << '\n';
}

void InputRecorder::Finish(int frameCount) {
    // Removed first so that no event can follow the end line.
    engine::Input::SetObserver(nullptr);
    out_ << "end " << frameCount << '\n';
    out_.flush();
}
