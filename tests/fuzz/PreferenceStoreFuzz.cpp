// Any bytes as prefs.json: the store must load without crashing, never lose
// the bytes of a file it could not use, and what it saves must reload and
// save to the same file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Shared memory when there is some: every input is saved twice.
    std::string pattern =
        (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()).string() +
        "/splashway-fuzz-prefs-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    Folder() = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The store logs through the engine context, so each input gets one of its own.
    engine::ScopedContext context;
    engine::Log::SetSink([](const engine::LogEntry&) {});  // keeps the fuzzer's output readable
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder / "prefs.json", std::ios::binary) << input;

    engine::PreferenceStore store(folder);
    FuzzCheck(store.Unwritable().empty(),
              "a readable file made the store refuse to save: " + store.Unwritable());
    const bool keptAside = fs::exists(folder / "prefs.json.corrupt");
    if (keptAside)
        FuzzCheck(Read(folder / "prefs.json.corrupt") == input, "the kept copy differs from the file");
    else
        FuzzCheck(Read(folder / "prefs.json") == input, "a good file was changed by loading it");

    FuzzCheck(store.Save(), "saving failed");
    const std::string saved = Read(folder / "prefs.json");
    engine::PreferenceStore reloaded(folder);
    FuzzCheck(reloaded.Count() == store.Count(), "a reload has another number of values");
    FuzzCheck(!fs::exists(folder / "prefs.json.corrupt.1") &&
                  (keptAside || !fs::exists(folder / "prefs.json.corrupt")),
              "the saved file was not readable again");
    FuzzCheck(reloaded.Save(), "saving the reloaded store failed");
    FuzzCheck(Read(folder / "prefs.json") == saved, "saving what was reloaded wrote another file");
    return 0;
}
