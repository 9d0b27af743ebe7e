/*
 * Loads a recording whole into memory in the constructor, checking each record as it comes, and
 * then answers from that copy without touching the file again. A record's first word decides where
 * its fields go: header values, input events grouped by frame, or frame times that differ from the
 * header's. A fault throws out of the constructor, so an InputReplay that exists has passed these
 * checks and has an end frame. Schedule then hands the events over by frame, and FrameTime
 * supplies the matching step.
 */
#include "app/game/InputReplay.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/game/LaunchOptions.h"
#include "engine/input/ScriptedInput.h"

namespace {

// Highest numbers accepted before the constructor casts them to the enumerations; an enumerator
// placed after one of these is refused until its constant moves along.
constexpr int kMaxKind = static_cast<int>(engine::InputEvent::Kind::GamepadRemoved);
constexpr int kMaxKey = static_cast<int>(engine::KeyCode::Pause);
constexpr int kMaxOrientation = static_cast<int>(engine::DeviceOrientation::FaceDown);

// Reads the recorder's hex floats as well as decimals, and sets value only on success.
bool ParseFloat(const std::string& text, float& value) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // strtod stops at the first character that does not fit, so "1.5x" fails on *end. On empty
    // text *end is '\0' too, hence the separate test.
    if (text.empty() || *end != '\0' || !std::isfinite(parsed) || std::fabs(parsed) > 1.0e6) return false;
    value = static_cast<float>(parsed);
    return true;
}

// Whole lines of at most kMaxLineBytes; false at the end of the file.
bool ReadLine(std::istream& in, std::string& line, const std::function<void(const std::string&)>& fail) {
    line.clear();
    for (int c; (c = in.get()) != EOF;) {
        if (c == '\n') return true;
        // Tested before the append, so memory stays bounded; a newline right after kMaxLineBytes
        // characters still ends a good line.
        if (line.size() >= InputReplay::kMaxLineBytes)
            fail("a line longer than " + std::to_string(InputReplay::kMaxLineBytes) + " bytes");
        line += static_cast<char>(c);
    }
    // A last line without a newline still counts as a line.
    return !line.empty();
}

}  // namespace

InputReplay::InputReplay(const std::string& path) {
    // A pipe or a device could block the start for ever or never end: only a file of bounded size is read.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw std::runtime_error("cannot read the recording " + path + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw std::runtime_error("the recording " + path + " is not a regular file");
    if (static_cast<uintmax_t>(info.st_size) > kMaxFileBytes)
        throw std::runtime_error("the recording " + path + " is larger than " +
                                 std::to_string(kMaxFileBytes >> 20) + " MB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the recording " + path);
    std::string line;
    // fail captures this by reference, so a message names the line being read when it is thrown.
    int number = 1;
    const std::function<void(const std::string&)> fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
    };
    if (!ReadLine(in, line, fail) || line != InputRecordingHeader::kMagic) fail("not a splashway recording");
    bool ended = false;
    // The number goes up before the read, so that an overlong line is reported under its own
    // number.
    while (++number, ReadLine(in, line, fail)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "seed") {
            if (!(fields >> header_.seed)) fail("bad seed");
        } else if (tag == "clock") {
            if (!(fields >> header_.clockTicks)) fail("bad clock");
        } else if (tag == "dt") {
            std::string text;
            fields >> text;
            if (!ParseFloat(text, header_.fixedDt)) fail("bad frame time");
            // Whatever --fixed-dt takes, a recording made with it plays back.
            if (!LaunchOptions::kFixedDt.Holds(header_.fixedDt))
                fail("frame time " + text + " is outside --fixed-dt's range");
        } else if (tag == "ads") {
            fields >> header_.ads;
        } else if (tag == "mode") {
            std::string mode;
            fields >> mode;
            if (mode != "park" && mode != "race") fail("unknown mode '" + mode + "'");
            header_.park = mode == "park";
        } else if (tag == "e") {
            int frame = 0, kind = 0, key = 0, orientation = 0;
            std::string x, y;
            engine::InputEvent e{};
            if (!(fields >> frame >> kind >> x >> y >> e.id >> key >> orientation) || kind < 0 ||
                kind > kMaxKind || key < 0 || key > kMaxKey || orientation < 0 ||
                orientation > kMaxOrientation || !ParseFloat(x, e.position.x) || !ParseFloat(y, e.position.y))
                fail("bad input event");
            // A key from a game controller carries a last field; older recordings have none.
            int gamepad = 0;
            // Without the field the read fails and gamepad stays 0: not from a controller.
            if (fields >> gamepad && gamepad != 0 && gamepad != 1) fail("bad input event");
            e.fromGamepad = gamepad == 1;
            e.kind = static_cast<engine::InputEvent::Kind>(kind);
            e.key = static_cast<engine::KeyCode>(key);
            e.orientation = static_cast<engine::DeviceOrientation>(orientation);
            // Events of one frame keep the order of the file.
            events_[frame].push_back(e);
        } else if (tag == "t") {
            int frame = 0;
            std::string text;
            float dt = 0.0f;
            // Written as !(dt > 0) after the conversion to float, so a number too small for a
            // float, which becomes 0, is refused too.
            if (!(fields >> frame >> text) || !ParseFloat(text, dt) || !(dt > 0.0f)) fail("bad frame time");
            // Window frames are never longer than a tenth of a second; very short ones are kept as they came.
            if (dt > 0.1f) fail("frame time out of range: up to 0.1");
            frameTimes_[frame] = dt;
        } else if (tag == "end") {
            if (!(fields >> endFrame_) || endFrame_ < 0) fail("bad end frame");
            ended = true;
        } else if (!tag.empty()) {
            fail("unknown record '" + tag + "'");
        }
    }
    // The recorder writes "end" in Finish alone, so a run cut short leaves a file that stops here.
    if (!ended) fail("the recording has no end (the recorded run did not finish)");
}

void InputReplay::Schedule(engine::ScriptedInput& input) const {
    for (const auto& [frame, events] : events_)
        for (const engine::InputEvent& e : events)
            input.PushAt(frame, e);
}

// The recorder writes a "t" record just for frames that differ from "dt": with "t 12" present,
// frame 12 gets that time and frame 13 the header's.
float InputReplay::FrameTime(int frame) const {
    auto it = frameTimes_.find(frame);
    return it == frameTimes_.end() ? header_.fixedDt : it->second;
}
