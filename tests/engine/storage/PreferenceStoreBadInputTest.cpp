/*
 * Checks that the preference store protects saved data when prefs.json is damaged, unreadable or
 * of the wrong kind, or when saving fails. Most tests prepare the file first and then construct a
 * store, because loading happens in the constructor. They then look at the logged errors, at the
 * copy set aside under a .corrupt name and at what a later save leaves behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;
namespace fs = std::filesystem;

bool LoggedErrorMentioning(const LogCapture& log, const std::string& text) {
    for (const auto& entry : log.Entries())
        if (entry.level == LogLevel::Error && entry.message.find(text) != std::string::npos) return true;
    return false;
}

// The comparison yields 0 or 1, so adding it counts the entries logged as errors.
int ErrorCount(const LogCapture& log) {
    int count = 0;
    for (const auto& entry : log.Entries())
        count += entry.level == LogLevel::Error;
    return count;
}

TEST(PreferenceStoreBadInput, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    TempFolder folder;
    const std::vector<std::string> damaged = {"{first", "{second", "{third"};
    // Each round's save leaves a valid prefs.json, which the next round replaces with new damage.
    // The copies set aside must get new suffixes (none, .1, .2) instead of replacing one another.
    for (const auto& text : damaged) {
        TempFolder::WriteFile(folder / "prefs.json", text);
        PreferenceStore store(folder.Path());
        store.SetInt("n", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt"), "{first");
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt.1"), "{second");
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt.2"), "{third");
}

TEST(PreferenceStoreBadInput, AnUnreadableFileIsNeverOverwritten) {
    TempFolder folder;
    const std::string saved = R"({"version":1,"values":{"PointCount":{"i":500}}})";
    TempFolder::WriteFile(folder / "prefs.json", saved);
    ::chmod((folder / "prefs.json").c_str(), 0);
    LogCapture log;
    PreferenceStore store(folder.Path());
    // The file may hold good data that just cannot be read now, so the store refuses to write and
    // keeps the reason.
    EXPECT_NE(store.Unwritable().find("cannot read"), std::string::npos);
    EXPECT_EQ(ErrorCount(log), 1);
    store.SetInt("PointCount", 0);
    // Neither an explicit save nor a timed flush may go through, or the saved 500 would be
    // replaced by 0.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.FlushIfNeeded(10.0));
    ::chmod((folder / "prefs.json").c_str(), 0600);
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json"), saved);
    // Unreadable is not the same as damaged: the file stays where it is.
    EXPECT_FALSE(fs::exists(folder / "prefs.json.corrupt"));
}

TEST(PreferenceStoreBadInput, FilesOfTheWrongKindOrSizeAreMovedAsideUnread) {
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ, used by the pipe case, can only leave a void function.
        void (*make)(const fs::path&);
    };
    // Reading some of these would never finish: opening a pipe that has no writer blocks, and
    // /dev/zero has no end. The huge file begins with valid JSON but is stretched to 100 MiB.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"huge",
         [](const fs::path& p) {
             TempFolder::WriteFile(p, R"({"version":1,"values":{}})");
             fs::resize_file(p, 100u << 20);  // sparse: costs no disk, but would cost memory to read
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.make(folder / "prefs.json");
        LogCapture log;
        PreferenceStore store(folder.Path());
        EXPECT_EQ(store.Count(), 0u);
        // Once the odd file is moved aside its name is free, so saving stays allowed.
        EXPECT_TRUE(store.Unwritable().empty()) << store.Unwritable();
        // symlink_status looks at the link itself, so the device case checks the moved link and
        // not its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "prefs.json.corrupt")));
        EXPECT_EQ(ErrorCount(log), 1);
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("fresh"), 1);
    }
}

TEST(PreferenceStoreBadInput, ABadEntryCostsThatEntryOnly) {
    TempFolder folder;
    // "broken" holds text where an int belongs, and 1e20 is too large for an int; the other two
    // entries must survive.
    const std::string text =
        R"({"version":1,"values":{"PointCount":{"i":250},"broken":{"i":"x"},"name":{"s":"Ann"},"huge":{"i":1e20}}})";
    TempFolder::WriteFile(folder / "prefs.json", text);
    LogCapture log;
    {
        PreferenceStore store(folder.Path());
        EXPECT_EQ(store.Count(), 2u);
        EXPECT_EQ(store.GetInt("PointCount"), 250);
        EXPECT_EQ(store.GetString("name"), "Ann");
        EXPECT_TRUE(LoggedErrorMentioning(log, "\"broken\", \"huge\""));
        // Dropping entries makes memory differ from the file, so the store is dirty before
        // anything is set.
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt"), text);
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("PointCount"), 250);
}

TEST(PreferenceStoreBadInput, AMistypedSavedValueIsLoggedAndKeptAside) {
    TempFolder folder;
    TempFolder::WriteFile(folder / "prefs.json", R"({"version":1,"values":{"PointCount":{"s":"1200"}}})");
    LogCapture log;
    {
        PreferenceStore store(folder.Path());
        EXPECT_EQ(store.GetInt("PointCount", 0), 0);
        // Read twice on purpose: the message must be logged once, not per read.
        EXPECT_EQ(store.GetInt("PointCount", 0), 0);
        EXPECT_EQ(
            log.Count("PreferenceStore: \"PointCount\" was saved as a string, not an int; read the default "
                      "and kept the saved value"),
            1);
        // Setting an int over the mistyped string must not lose it: the old value moves to
        // "PointCount.kept".
        store.SetInt("PointCount", 30);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("PointCount"), 30);
    EXPECT_EQ(store.GetString("PointCount.kept"), "1200");
}

TEST(PreferenceStoreBadInput, AFailingSaveBacksOffAndIsLoggedOncePerChange) {
    TempFolder folder;
    // A folder that is not empty occupies the temporary file's name, so every save fails until it
    // is removed.
    fs::create_directories(folder / "prefs.json.tmp" / "blocker");
    PreferenceStore store(folder.Path());
    store.SetInt("a", 1);
    LogCapture log;
    int attempts = 0;
    double wall = 0.0;
    // Simulates 2400 frames of 1/60 s, just under 40 seconds. A flush is requested in each frame,
    // and these requests must not cut the wait short. The waits double (1, 2, 4, 8, 16 s), so
    // after the try at 31 s the next falls beyond the end.
    for (int frame = 0; frame < 60 * 40; ++frame, wall += 1.0 / 60.0) {
        store.RequestFlush();
        store.FlushIfNeeded(wall);
        attempts = store.ConsecutiveFailures();
    }
    // Tries at 0, 1, 3, 7, 15 and 31 s: six in forty seconds, not one a frame.
    EXPECT_EQ(attempts, 6);
    // Six failures give one error because the value did not change between them.
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(store.IsDirty());

    fs::remove_all(folder / "prefs.json.tmp");
    // Moves the clock on by the longest possible wait, so the next retry is surely due.
    wall += PreferenceStore::kLongestRetrySeconds;
    EXPECT_TRUE(store.FlushIfNeeded(wall));
    EXPECT_EQ(store.ConsecutiveFailures(), 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "PreferenceStore: saved " + store.FilePath().string() + " again"));
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
