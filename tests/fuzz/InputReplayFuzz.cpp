// Any bytes as a --replay recording: refused with the file and line named, or
// read with every frame time in range; never a crash.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/game/InputReplay.h"
#include "app/game/LaunchOptions.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Holds the path of the one scratch file: set once at start-up, then rewritten and read back for
// each input.
std::string& File() {
    static std::string file;
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    std::string pattern =
        (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()).string() +
        "/splashway-fuzz-replay-XXXXXX";
    // mkdtemp replaces the trailing X characters in place, so the string must be writable and the
    // file path can be built only afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    File() = pattern + "/run.rec";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), size);
    try {
        const InputReplay replay(File());
        const float dt = replay.Header().fixedDt;
        // The range --fixed-dt takes, from the parser's own table.
        FuzzCheck(LaunchOptions::kFixedDt.Holds(dt), "a frame time out of range");
        FuzzCheck(replay.EndFrame() >= 0, "a negative end frame");
        for (int frame = 0; frame < 64; ++frame) {
            const float t = replay.FrameTime(frame);
            FuzzCheck(t > 0.0f && t <= LaunchOptions::kFixedDt.max, "a recorded frame time out of range");
        }
    } catch (const std::runtime_error& e) {
        FuzzCheck(std::string(e.what()).find(File()) != std::string::npos, "an error that names no file");
    }
    return 0;
}
