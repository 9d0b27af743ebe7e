/*
 * Puts damaged, unreadable or odd files into a temporary folder, opens a preference store on it
 * and checks what it loads, logs and leaves on disk. Around prefs.json lie a backup with the
 * previous save, a journal of commits made since, and ".corrupt" copies of what was set aside.
 * Where load errors matter, the LogCapture is made before the store, since loading happens in the
 * constructor. A second store on the same folder then shows what really reached the disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;
namespace fs = std::filesystem;

// Only entries at Error level count; the same text in a warning gives false.
bool LoggedErrorMentioning(const LogCapture& log, const std::string& text) {
    for (const auto& entry : log.Entries())
        if (entry.level == LogLevel::Error && entry.message.find(text) != std::string::npos) return true;
    return false;
}

// Each comparison adds 0 or 1. Tests ask for exactly one, so an error logged twice fails as well
// as a silent one.
int ErrorCount(const LogCapture& log) {
    int count = 0;
    for (const auto& entry : log.Entries())
        count += entry.level == LogLevel::Error;
    return count;
}

TEST(PreferenceStoreBadInput, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    TempFolder folder;
    // None of these closes its brace, so none parses. The texts differ so that each copy can be
    // told from the others.
    const std::vector<std::string> damaged = {"{first", "{second", "{third"};
    for (const auto& text : damaged) {
        TempFolder::WriteFile(folder / "prefs.json", text);
        PreferenceStore store(folder.Path());
        // Gives Save something to write. It leaves a good prefs.json, which the next round
        // overwrites with the next damage.
        store.SetInt("n", 1);
        ASSERT_TRUE(store.Save());
    }
    // The first copy takes the bare name and numbering starts at .1 with the second, so no earlier
    // copy is lost.
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt"), "{first");
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt.1"), "{second");
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt.2"), "{third");
}

TEST(PreferenceStoreBadInput, AnUnreadableFileIsNeverOverwritten) {
    TempFolder folder;
    const std::string saved = R"({"version":1,"values":{"PointCount":{"i":500}}})";
    TempFolder::WriteFile(folder / "prefs.json", saved);
    ::chmod((folder / "prefs.json").c_str(), 0);
    // Mode 0 denies reading even to the owner, so the file is there but cannot be opened.
    // Permission bits do not hold root back: the test needs an ordinary user.
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_NE(store.Unwritable().find("cannot read"), std::string::npos);
    EXPECT_EQ(ErrorCount(log), 1);
    // The new value lives in memory only: both ways of writing must refuse, or 500 would be
    // replaced by 0.
    store.SetInt("PointCount", 0);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.FlushIfNeeded(10.0));
    ::chmod((folder / "prefs.json").c_str(), 0600);
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json"), saved);
    // Unreadable is not the same as damaged, so the file stays under its own name.
    EXPECT_FALSE(fs::exists(folder / "prefs.json.corrupt"));
}

TEST(PreferenceStoreBadInput, FilesOfTheWrongKindOrSizeAreMovedAsideUnread) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    };
    // Kind and size have to be checked before reading: opening a pipe to read waits for a writer
    // that never comes, and /dev/zero has no end.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"huge",
         [](const fs::path& p) {
             TempFolder::WriteFile(p, R"({"version":1,"values":{}})");
             // 100u << 20 is 104857600 bytes, and the valid JSON at the start does not make up for
             // the size.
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
        // Moving the file aside frees the name, so unlike an unreadable file this one does not
        // block saving.
        EXPECT_TRUE(store.Unwritable().empty()) << store.Unwritable();
        // symlink_status looks at the moved entry itself; plain exists would follow the device
        // link to its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "prefs.json.corrupt")));
        EXPECT_EQ(ErrorCount(log), 1);
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("fresh"), 1);
    }
}

TEST(PreferenceStoreBadInput, ABadEntryCostsThatEntryOnly) {
    TempFolder folder;
    // Two entries are good and two bad: "x" is no number, and 1e20 is beyond even a 64-bit
    // integer, whose limit is about 9.2e18.
    const std::string text =
        R"({"version":1,"values":{"PointCount":{"i":250},"broken":{"i":"x"},"name":{"s":"Ann"},"huge":{"i":1e20}}})";
    TempFolder::WriteFile(folder / "prefs.json", text);
    LogCapture log;
    {
        PreferenceStore store(folder.Path());
        EXPECT_EQ(store.Count(), 2u);
        EXPECT_EQ(store.GetInt("PointCount"), 250);
        EXPECT_EQ(store.GetString("name"), "Ann");
        // Both bad keys stand in one message, in this order, rather than in an error each.
        EXPECT_TRUE(LoggedErrorMentioning(log, "\"broken\", \"huge\""));
        // Nothing was set yet, but what was loaded no longer equals the file, so a save is due.
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
    }
    // The copy holds the whole original text, so the two dropped entries can still be recovered by
    // hand.
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt"), text);
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("PointCount"), 250);
}

TEST(PreferenceStoreBadInput, AMistypedSavedValueIsLoggedAndKeptAside) {
    TempFolder folder;
    TempFolder::WriteFile(folder / "prefs.json", R"({"version":1,"values":{"PointCount":{"s":"1200"}}})");
    LogCapture log;
    {
        PreferenceStore store(folder.Path());
        // Read twice on purpose: both calls give the default, but the count below allows a single
        // log line.
        EXPECT_EQ(store.GetInt("PointCount", 0), 0);
        EXPECT_EQ(store.GetInt("PointCount", 0), 0);
        EXPECT_EQ(
            log.Count("PreferenceStore: \"PointCount\" was saved as a string, not an int; read the default "
                      "and kept the saved value"),
            1);
        // Writing an int over the mistyped string must not lose it: the old value moves to the key
        // with ".kept" added.
        store.SetInt("PointCount", 30);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("PointCount"), 30);
    EXPECT_EQ(store.GetString("PointCount.kept"), "1200");
}

TEST(PreferenceStoreBadInput, AFailingSaveBacksOffAndIsLoggedOncePerChange) {
    TempFolder folder;
    // A folder with something in it sits at the temporary name, so no file can be written there
    // and each save fails.
    fs::create_directories(folder / "prefs.json.tmp" / "blocker");
    PreferenceStore store(folder.Path());
    store.SetInt("a", 1);
    LogCapture log;
    int attempts = 0;
    double wall = 0.0;
    // 2400 frames of 1/60 s make forty seconds on a clock the test passes in, so nothing really
    // waits.
    for (int frame = 0; frame < 60 * 40; ++frame, wall += 1.0 / 60.0) {
        // Asked for again in every frame; without growing waits this would mean 2400 attempts.
        store.RequestFlush();
        store.FlushIfNeeded(wall);
        attempts = store.ConsecutiveFailures();
    }
    // Tries at 0, 1, 3, 7, 15 and 31 s: six in forty seconds, not one a frame.
    EXPECT_EQ(attempts, 6);
    // Six failures but one error, because the value waiting to be saved did not change between
    // them.
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(store.IsDirty());

    fs::remove_all(folder / "prefs.json.tmp");
    // Moves the clock on by the longest possible wait, so the next try is due however far the
    // waits have grown.
    wall += PreferenceStore::kLongestRetrySeconds;
    EXPECT_TRUE(store.FlushIfNeeded(wall));
    EXPECT_EQ(store.ConsecutiveFailures(), 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "PreferenceStore: saved " + store.FilePath().string() + " again"));
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("a"), 1);
}

// ---- checksums, the backup and the journal

std::vector<std::string> Complaints(const LogCapture& log) {
    std::vector<std::string> lines;
    // Warnings and errors both count. Comparing the list with an empty one prints the unwanted
    // lines when a test fails.
    for (const auto& entry : log.Entries())
        if (entry.level != LogLevel::Info) lines.push_back(entry.message);
    return lines;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Without a match the damage would leave the file intact and the caller would test nothing, so
    // that is reported here. Only the first match is replaced.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Two saves: the backup holds 100 points, the file 250.
void SaveTwice(const TempFolder& folder) {
    PreferenceStore store(folder.Path());
    store.SetInt("PointCount", 100);
    ASSERT_TRUE(store.Save());
    store.SetInt("PointCount", 250);
    // Set in the second save only, so a store that has this key read the file and one that lacks
    // it read the backup.
    store.SetString("name", "Ada");
    ASSERT_TRUE(store.Save());
}

// A file whose bytes changed after it was written, even into other good JSON, is damaged: kept aside
// whole, and the backup is what the game gets.
TEST(PreferenceStoreBadInput, ChangedBytesAreCaughtByTheChecksumAndTheBackupLoads) {
    // Every change keeps the length and leaves valid JSON, so neither the size nor the parser
    // gives it away. Turning version 2 into 1 must not be a way round the checksum, though real
    // files of version 1 load without one.
    const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> damages = {
        {"a digit of a value", [](const std::string& t) { return Replaced(t, "250", "251"); }},
        {"a key", [](const std::string& t) { return Replaced(t, "\"name\"", "\"nbme\""); }},
        {"a string", [](const std::string& t) { return Replaced(t, "Ada", "Adb"); }},
        {"the version, to the first one", [](const std::string& t) { return Replaced(t, ": 2,", ": 1,"); }},
        {"the checksum gone",
         [](const std::string& t) { return Replaced(t, "\"checksum\"", "\"checksun\""); }},
        {"the generation",
         [](const std::string& t) { return Replaced(t, "\"generation\": 2", "\"generation\": 3"); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        TempFolder folder;
        SaveTwice(folder);
        const std::string damaged = damage(TempFolder::ReadFile(folder / "prefs.json"));
        TempFolder::WriteFile(folder / "prefs.json", damaged);
        LogCapture log;
        PreferenceStore store(folder.Path());
        EXPECT_EQ(store.GetInt("PointCount"), 100);
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt"), damaged);
        EXPECT_TRUE(LoggedErrorMentioning(log, "prefs.json is damaged"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "PreferenceStore: " + (folder / "prefs.json").string() +
                                                        " was damaged; loaded the backup " +
                                                        (folder / "prefs.json.bak").string()));
        // The next save puts the backup's values back in place.
        ASSERT_TRUE(store.Commit());
        EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("PointCount"), 100);
    }
}

TEST(PreferenceStoreBadInput, AFileOfTheFirstVersionLoadsWithoutAChecksum) {
    TempFolder folder;
    TempFolder::WriteFile(folder / "prefs.json", R"({"version":1,"values":{"PointCount":{"i":500}}})");
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("PointCount"), 500);
    // An old format is not damage: it must load without even a warning.
    EXPECT_EQ(Complaints(log), std::vector<std::string>());
}

TEST(PreferenceStoreBadInput, AJournalLineCutShortIsDroppedAndADamagedOneEndsTheJournal) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("PointCount", 1);
        ASSERT_TRUE(store.Save());
        // The file itself keeps 1, and each commit adds one journal line, so loading has to replay
        // all three to reach 4.
        for (const int points : {2, 3, 4}) {
            store.SetInt("PointCount", points);
            ASSERT_TRUE(store.Commit());
        }
        EXPECT_EQ(store.JournalCommits(), 3);
    }
    const auto journal = folder / "prefs.json.journal";
    const std::string lines = TempFolder::ReadFile(journal);
    {
        // A power cut in the middle of a fourth line.
        TempFolder::WriteFile(journal, lines + lines.substr(0, lines.find('\n') / 2));
        LogCapture log;
        // The tail is half a copy of the first line with no line end. It is dropped, and the third
        // line's 4 stands.
        EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("PointCount"), 4);
        // A line cut short is what an interrupted write leaves, so it counts as normal and is not
        // logged.
        EXPECT_EQ(Complaints(log), std::vector<std::string>());
    }
    {
        // A changed byte in the second line: the first still counts, the rest is kept aside.
        std::string damaged = lines;
        const size_t second = damaged.find('\n') + 1;
        // The search finds the four characters "i": and then the 3, so + 4 lands on the digit.
        // With 7 the line is still good JSON.
        damaged[damaged.find("\"i\":3", second) + 4] = '7';
        TempFolder::WriteFile(journal, damaged);
        LogCapture log;
        PreferenceStore store(folder.Path());
        // Neither 7 nor 4: the third line is intact but comes after the damaged one, so it is not
        // applied either.
        EXPECT_EQ(store.GetInt("PointCount"), 2);
        EXPECT_TRUE(LoggedErrorMentioning(log, "prefs.json.journal is damaged"));
        EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.journal.corrupt"), damaged);
        // After this commit a fresh store must reach 2 again, without stumbling over the damaged
        // lines.
        ASSERT_TRUE(store.Commit());
        EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("PointCount"), 2);
    }
}

TEST(PreferenceStoreBadInput, ADamagedBackupIsMovedAsideNotReplacedWithoutAWord) {
    TempFolder folder;
    SaveTwice(folder);
    TempFolder::WriteFile(folder / "prefs.json.bak", "{not json");
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("PointCount"), 250);
    store.SetInt("PointCount", 300);
    // Capture starts after loading, so the error looked for below has to come from Save, which is
    // about to replace the backup.
    LogCapture log;
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(LoggedErrorMentioning(log, "prefs.json.bak is damaged"));
    EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.bak.corrupt"), "{not json");
    // With the main file gone only the backup can answer. It holds 250, the file that the save of
    // 300 replaced.
    fs::remove(folder / "prefs.json");
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("PointCount"), 250) << "the backup is the file before";
}

// With every name for a damaged copy taken, the oldest copy makes room, and the game saves on.
TEST(PreferenceStoreBadInput, WhenEveryAsideNameIsTakenTheOldestCopyGoesWithAWarning) {
    TempFolder folder;
    // Copy 0 has the bare name and copy 1 ends in ".1", the same naming the store uses.
    const auto name = [&](int copy) {
        return folder / ("prefs.json.corrupt" + (copy ? "." + std::to_string(copy) : std::string()));
    };
    // One reference time for all copies, so their ages differ only by the hours taken off below.
    // The others are 1 to 7 hours old and copy 500 is 1000, in the middle of the names, so picking
    // the first or last name would fail.
    const auto now = fs::file_time_type::clock::now();
    for (int copy = 0; copy < PreferenceStore::kAsideCopies; ++copy) {
        TempFolder::WriteFile(name(copy), "copy " + std::to_string(copy));
        // Copy 500 is the oldest.
        fs::last_write_time(name(copy), now - std::chrono::hours(copy == 500 ? 1000 : 1 + copy % 7));
    }
    TempFolder::WriteFile(folder / "prefs.json", "{damaged");
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_TRUE(store.Unwritable().empty()) << store.Unwritable();
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "PreferenceStore: every name for a damaged copy was taken; removed the oldest, " +
                               name(500).string()));
    // The freed name takes the new damaged file, while its neighbour, 3 hours old, is untouched.
    EXPECT_EQ(TempFolder::ReadFile(name(500)), "{damaged");
    EXPECT_EQ(TempFolder::ReadFile(name(499)), "copy 499");
    store.SetInt("PointCount", 5);
    EXPECT_TRUE(store.Save());
}

}  // namespace
}  // namespace engine
