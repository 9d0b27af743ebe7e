/*
 * Checks that a preference store keeps its values through save and reopen, copes with damaged
 * files and killed processes, and writes at the expected moments. The usual pattern is to set
 * values in one store, save, and build a second store on the same temporary folder, so that the
 * file is the sole link between the two. Where loading is under check, the log is captured before
 * the store is built, so its messages cannot slip by. The flush cases pass wall times by hand, so
 * nothing really waits. The last group forks a child that dies in the middle of a save, and the
 * parent then inspects what is left on disk.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;

// Both conditions must hold in the same entry, so a warning that names the text does not count.
// Callers pass the file path, which makes the log message say which file failed.
bool LoggedErrorMentioning(const LogCapture& log, const std::string& text) {
    for (const auto& entry : log.Entries())
        if (entry.level == LogLevel::Error && entry.message.find(text) != std::string::npos) return true;
    return false;
}

// Covers both ends of the int32 range, an empty key, and a key with non-ASCII letters, a slash and
// a dot. Keys must stay distinct across the three tables, because the round trip compares Count
// with the sum of the table sizes; a shared key would overwrite a value and lower the count.
const std::vector<std::pair<std::string, int32_t>> kInts = {
    {"zero", 0}, {"minus one", -1}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"", 7}, {"ünï/cödé.key", 42}};

// Floats are held as bit patterns because comparing them as floats would miss errors: -0.0f equals
// 0.0f, and a NaN does not even equal itself. Comparing bits also shows whether the sign and
// payload of a NaN survive.
const std::vector<std::pair<std::string, uint32_t>> kFloatBits = {
    {"f zero", std::bit_cast<uint32_t>(0.0f)},
    {"f minus zero", std::bit_cast<uint32_t>(-0.0f)},
    {"f tenth", std::bit_cast<uint32_t>(0.1f)},
    {"f pi", std::bit_cast<uint32_t>(3.14159265f)},
    {"f third", std::bit_cast<uint32_t>(1.0f / 3.0f)},
    {"f smallest normal", std::bit_cast<uint32_t>(FLT_MIN)},
    {"f denormal", std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min())},
    {"f max", std::bit_cast<uint32_t>(FLT_MAX)},
    {"f lowest", std::bit_cast<uint32_t>(-FLT_MAX)},
    {"f infinity", std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity())},
    {"f minus infinity", std::bit_cast<uint32_t>(-std::numeric_limits<float>::infinity())},
    {"f nan with payload", 0x7FC12345u},
    {"f negative nan", 0xFFC00001u},
};

// The entry with an embedded NUL needs its explicit length of 10 (3 + 1 + 6 characters); built
// from the literal alone it would end after "nul". The invalid UTF-8 entry matters because JSON
// text cannot hold such bytes as they are, so the store has to bring them back by some other
// means.
const std::vector<std::pair<std::string, std::string>> kStrings = {
    {"s empty", ""},
    {"s quotes", "say \"hi\" \\ 'there' \\\""},
    {"s control", "line\nbreak\r\n\ttab \b\f\x01"},
    {"s nul", std::string("nul\0inside", 10)},
    {"s unicode", "äöü ß 日本語 🌊 \u200b"},
    {"s not utf8", "\xff\xfe\xc3 bytes \xed\xa0\x80"},
    {"s json", "{\"i\":5}"},
    {"s long", std::string(10000, 'w')},
};

// Goes through the three tables in turn; the bits become floats again only at the call to
// SetFloat.
void WriteAllTypes(PreferenceStore& store) {
    for (const auto& [key, value] : kInts)
        store.SetInt(key, value);
    for (const auto& [key, bits] : kFloatBits)
        store.SetFloat(key, std::bit_cast<float>(bits));
    for (const auto& [key, value] : kStrings)
        store.SetString(key, value);
}

TEST(PreferenceStoreTest, AllTypesRoundTripExactlyAcrossReopen) {
    TempFolder folder;
    {
        // The inner scope ends this store before the next one opens the same folder.
        PreferenceStore store(folder.Path());
        WriteAllTypes(store);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    // Must exist before the store is built, or complaints about the file would go unnoticed.
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store.FilePath(), folder / "prefs.json");
    // 6 ints, 13 floats and 8 strings make 27 entries.
    EXPECT_EQ(store.Count(), kInts.size() + kFloatBits.size() + kStrings.size());
    // The default -5 is not among the table values, so a lost key shows up as a mismatch. The
    // defaults 9.0f and "default" below serve the same purpose.
    for (const auto& [key, value] : kInts)
        EXPECT_EQ(store.GetInt(key, -5), value) << key;
    for (const auto& [key, bits] : kFloatBits)
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, 9.0f)), bits) << key;
    for (const auto& [key, value] : kStrings)
        EXPECT_EQ(store.GetString(key, "default"), value) << key;

    // Reads the raw file to pin down the format on disk, which a round trip alone would not: a
    // change made to both writing and reading would still pass the checks above.
    const auto document = nlohmann::json::parse(TempFolder::ReadFile(store.FilePath()));
    EXPECT_EQ(document["version"], PreferenceStore::kFormatVersion);
    EXPECT_TRUE(document["checksum"].is_string());
    // A value is stored as an object whose one key tells its type, "i" for ints, "s" for strings
    // and "f" for floats.
    EXPECT_EQ(document["values"]["max"], nlohmann::json({{"i", INT32_MAX}}));
    // A string that looks like a stored int must stay a string, with its quotes escaped inside the
    // "s" field.
    EXPECT_EQ(document["values"]["s json"], nlohmann::json({{"s", "{\"i\":5}"}}));
    EXPECT_TRUE(document["values"]["f tenth"]["f"].is_number_float());
}

TEST(PreferenceStoreTest, MissingKeysGiveDefaults) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
    // Reading absent keys must neither create them nor mark the store as changed, or a mere lookup
    // would lead to a write.
    EXPECT_FALSE(store.IsDirty());
}

// A key holds one value of one type. Each key here is set twice with different types, and the
// later call wins, so three keys remain after six calls.
TEST(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("to string", 5);
        store.SetString("to string", "five");
        store.SetString("to float", "x");
        store.SetFloat("to float", 2.5f);
        store.SetFloat("to int", 1.0f);
        store.SetInt("to int", -3);
        store.Save();
    }
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.Count(), 3u);
    EXPECT_EQ(store.GetString("to string"), "five");
    // Asking for the earlier type gives the caller's default, neither the old 5 nor a conversion
    // of "five".
    EXPECT_EQ(store.GetInt("to string", -1), -1);
    EXPECT_EQ(store.GetFloat("to string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("to float"), 2.5f);
    EXPECT_EQ(store.GetString("to float", "d"), "d");
    EXPECT_EQ(store.GetInt("to int"), -3);
    EXPECT_EQ(store.GetFloat("to int", -1.0f), -1.0f);
}

TEST(PreferenceStoreTest, DeletesPersist) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        // The first save puts "a" into the file, so the later check shows that a delete removes it
        // from disk and not just from memory.
        store.Save();
        store.DeleteKey("a");
        // Deleting a key that does not exist is allowed and does no harm.
        store.DeleteKey("never there");
        EXPECT_TRUE(store.IsDirty());
        store.Save();
    }
    {
        PreferenceStore store(folder.Path());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        EXPECT_EQ(store.Count(), 0u);
        store.Save();
    }
    // The temporary store reads the file that was saved after DeleteAll, so the emptiness comes
    // from disk.
    EXPECT_EQ(PreferenceStore(folder.Path()).Count(), 0u);
}

TEST(PreferenceStoreTest, DamagedFileIsMovedAsideAndLogged) {
    // Ends in the middle of a string value, as a write that was cut short would.
    const std::string truncated = R"({"version":1,"values":{"a":{"i":1},"b":{"s":"te)";
    // The entries go from text that is not JSON, through a wrong overall shape or version, to bad
    // single values. Among the last are 3000000000, which is above the int32 maximum of
    // 2147483647, 1e300, which is above the largest float of about 3.4e38, and a value that
    // carries two type keys at once. The final entry holds a byte that is not valid UTF-8.
    const std::vector<std::string> damaged = {
        "",
        "{not json",
        truncated,
        "[1,2]",
        R"({"values":{}})",
        R"({"version":2,"values":{}})",
        R"({"version":1,"values":[]})",
        R"({"version":1,"values":{"k":5}})",
        R"({"version":1,"values":{"k":{"i":"five"}}})",
        R"({"version":1,"values":{"k":{"i":3000000000}}})",
        R"({"version":1,"values":{"k":{"i":1.5}}})",
        R"({"version":1,"values":{"k":{"f":1e300}}})",
        R"({"version":1,"values":{"k":{"i":1,"s":"x"}}})",
        R"({"version":1,"values":{"k":{"sx":"abc"}}})",
        R"({"version":1,"values":{"k":{"q":1}}})",
        "{\"version\":1,\"values\":{\"k\":{\"s\":\"\xff\"}}}",
    };
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        // A new folder for each text, so a .corrupt file from an earlier round cannot satisfy the
        // checks.
        TempFolder folder;
        TempFolder::WriteFile(folder / "prefs.json", text);
        LogCapture log;
        PreferenceStore store(folder.Path());
        // One bad value discards the whole file; nothing is loaded in part.
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_TRUE(LoggedErrorMentioning(log, store.FilePath().string()));
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
        // The damaged bytes are kept unchanged under the new name, so the user's data can still be
        // looked at.
        EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json.corrupt"), text);

        // After the bad file has been moved away, the same store must still be able to save and
        // start a new one.
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("fresh"), 1);
    }
}

TEST(PreferenceStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        store.SetString("kept", "old");
        store.Save();
    }
    // Imitates a save that was interrupted before its rename: the temporary file holds a newer but
    // incomplete value.
    TempFolder::WriteFile(folder / "prefs.json.tmp", R"({"version":1,"values":{"kept":{"s":"ne)");
    LogCapture log;
    PreferenceStore store(folder.Path());
    // The main file stays authoritative, so the answer is "old" and nothing from the temporary
    // file leaks in.
    EXPECT_EQ(store.GetString("kept"), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
    // An interrupted save is an expected event and not an error, so it leaves no log entry.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(PreferenceStoreTest, SaveWritesEvenWhenClean) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    // Opening a store does not create its file; that waits for Save.
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
    // Nothing was set, yet an explicit Save creates a file with no values. FlushIfNeeded differs
    // here: it leaves a clean store unwritten.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(folder.Path()).Count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(store.FilePath()));
}

// Saving values the file already holds writes nothing (a rename would give the file a new
// inode); a change, a deleted file or a file someone else replaced is written again.
TEST(PreferenceStoreTest, UnchangedValuesAreNotWrittenTwiceButAMissingOrForeignFileIs) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetInt("points", 10);
    ASSERT_TRUE(store.Save());
    // Returns 0 when the file cannot be read, which is why the first result is asserted to be
    // nonzero before it serves as a reference.
    const auto inode = [&] {
        struct stat info {};
        return ::stat(store.FilePath().c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const auto first = inode();
    ASSERT_NE(first, 0u);
    store.SetInt("points", 10);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(inode(), first) << "the same values again";
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("points", 11);
    ASSERT_TRUE(store.Save());
    // The new file is written beside the old one before the rename, so both exist for a moment and
    // cannot share an inode number.
    EXPECT_NE(inode(), first) << "a changed value";
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("points"), 11);

    // No value changes from here on, so Save has to notice from the file itself that its last
    // write is gone.
    std::filesystem::remove(store.FilePath());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("points"), 11) << "a deleted file comes back";

    const std::string text = TempFolder::ReadFile(store.FilePath());
    std::filesystem::remove(store.FilePath());
    // The replacement is exactly as long as the saved text but all blanks, so comparing file sizes
    // would not reveal it.
    TempFolder::WriteFile(folder / "prefs.json", std::string(text.size(), ' '));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("points"), 11) << "a file replaced behind its back";
}

TEST(PreferenceStoreTest, FailedSaveIsLoggedAndKeepsValuesDirty) {
    TempFolder folder;
    // A regular file stands where the store expects its folder, so no file can be created below it
    // and the save has to fail.
    TempFolder::WriteFile(folder / "not a folder", "x");
    PreferenceStore store(folder / "not a folder");
    store.SetInt("a", 1);
    // Capturing starts after construction, so the error found below comes from the save.
    LogCapture log;
    EXPECT_FALSE(store.Save());
    // The values stay dirty after a failure, which leaves them due for a later attempt.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(LoggedErrorMentioning(log, store.FilePath().string()));
}

TEST(PreferenceStoreTest, InMemoryStoreWritesNoFile) {
    // Built without a folder, the store lives in memory alone. Save still reports success and
    // clears the dirty state, so callers need no special case.
    PreferenceStore store;
    EXPECT_FALSE(store.HasFile());
    EXPECT_TRUE(store.FilePath().empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(PreferenceStoreFlushTest, NothingIsWrittenWhileClean) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    // The gaps go well past the one-second window, so it is the lack of changes that holds back
    // the write, not the clock.
    for (const double wall : {0.0, 0.5, 2.0, 100.0})
        EXPECT_FALSE(store.FlushIfNeeded(wall));
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
}

TEST(PreferenceStoreFlushTest, RequestedFlushSavesInTheSameCall) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    // Starts the window at 10.0. The save at 10.1 comes just 0.1 seconds later, so it is owed to
    // the request and not to the timer.
    EXPECT_FALSE(store.FlushIfNeeded(10.0));
    store.SetInt("coins", 120);
    store.RequestFlush();
    EXPECT_TRUE(store.IsFlushRequested());
    EXPECT_TRUE(store.FlushIfNeeded(10.1));
    EXPECT_FALSE(store.IsDirty());
    // The request is used up by the save; if it stayed set, later changes would skip the window.
    EXPECT_FALSE(store.IsFlushRequested());
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("coins"), 120);
}

TEST(PreferenceStoreFlushTest, DirtyValuesWaitOneSecondOfWallTime) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    struct Frame {
        double wall;
        bool write;
        bool saves;
    };
    // The first frame starts the window; a save restarts it.
    const std::vector<Frame> frames = {
        {50.0, true, false}, {50.5, true, false},  {50.999, false, false}, {51.0, false, true},
        {51.2, true, false}, {51.9, false, false}, {52.0, false, true},    {60.0, false, false},
    };
    int written = 0;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.wall);
        // The counter gives each write a new value, so the reopened store shows whether the latest
        // one reached the disk.
        if (frame.write) store.SetInt("writes", ++written);
        EXPECT_EQ(store.FlushIfNeeded(frame.wall), frame.saves);
        if (frame.saves) {
            EXPECT_FALSE(store.IsDirty());
            EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("writes"), written);
        }
    }
}

TEST(PreferenceStoreFlushTest, ExplicitSaveRestartsTheWindow) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.FlushIfNeeded(0.0));
    store.SetInt("a", 1);
    store.Save();
    // The store is clean here, so nothing is written, and the window now counts from 5.0. Counted
    // from 0.0, the change made next would already be saved at 5.5; instead it waits until 6.0.
    EXPECT_FALSE(store.FlushIfNeeded(5.0));
    store.SetInt("a", 2);
    EXPECT_FALSE(store.FlushIfNeeded(5.5));
    EXPECT_TRUE(store.FlushIfNeeded(6.0));
}

// Old contents: 200 of each type. New contents: overwrite and add many keys.
void WriteOldContents(PreferenceStore& store) {
    for (int i = 0; i < 200; ++i) {
        store.SetInt("count" + std::to_string(i), i);
        store.SetFloat("ratio" + std::to_string(i), static_cast<float>(i) / 7.0f);
        store.SetString("name" + std::to_string(i), "old-" + std::to_string(i));
    }
}

// Negated ints and longer strings make old and new values easy to tell apart, and the larger
// amount of data gives the save something substantial to be interrupted in. The "ratio" keys are
// left alone on purpose.
void WriteNewContents(PreferenceStore& store) {
    for (int i = 0; i < 2000; ++i) {
        store.SetInt("count" + std::to_string(i), -i);
        store.SetString("name" + std::to_string(i), "new-" + std::to_string(i) + std::string(40, 'n'));
    }
}

// A failed ASSERT leaves just this helper, not the calling test, though the test is still marked
// as failed.
void ExpectOldContents(const PreferenceStore& store) {
    ASSERT_EQ(store.Count(), 600u);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(store.GetInt("count" + std::to_string(i), -1), i);
        ASSERT_EQ(store.GetFloat("ratio" + std::to_string(i), -1.0f), static_cast<float>(i) / 7.0f);
        ASSERT_EQ(store.GetString("name" + std::to_string(i)), "old-" + std::to_string(i));
    }
}

void ExpectNewContents(const PreferenceStore& store) {
    // 2000 ints, 2000 strings and the 200 "ratio" floats carried over from the old contents.
    ASSERT_EQ(store.Count(), 4200u);
    for (int i = 0; i < 2000; ++i) {
        // The default 1 can never equal -i, which runs from 0 down to -1999, so a missing key is
        // caught.
        ASSERT_EQ(store.GetInt("count" + std::to_string(i), 1), -i);
        ASSERT_EQ(store.GetString("name" + std::to_string(i)),
                  "new-" + std::to_string(i) + std::string(40, 'n'));
    }
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(store.GetFloat("ratio" + std::to_string(i), -1.0f), static_cast<float>(i) / 7.0f);
}

// A child process opens the store, writes, and is SIGKILLed inside Save at
// the given stage; returns whether it died exactly that way.
bool KillChildDuringSave(const std::filesystem::path& folder, int stage) {
    // Output still buffered at the fork would be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The child must never return into the test runner.
        try {
            PreferenceStore store(folder);
            WriteNewContents(store);
            // The hook is set in the child's own copy of memory, so the parent's saves are
            // unaffected. SIGKILL cannot be caught, so no destructor or cleanup runs, much as in a
            // sudden process death.
            PreferenceStore::SetWriteFaultHook([stage](int reached) {
                if (reached == stage) ::kill(::getpid(), SIGKILL);
            });
            store.Save();
        } catch (...) {
        }
        // Reached if the chosen stage never came or something threw. _exit skips exit handlers and
        // static destructors inherited from the parent, and the normal exit makes the parent
        // return false.
        _exit(3);
    }
    int status = 0;
    // The fork result is checked first because waitpid with -1 would wait for any child at all.
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(PreferenceStoreKillTest, KilledSaveNeverLeavesATornFile) {
    enum class Expect { Old, New, Empty };
    struct Case {
        int stage;
        bool hadFile;
        Expect expect;
    };
    // The rename is the point of no return: killed before it, the old contents remain; killed
    // after it, the new ones are there. With no earlier file, a half-written save leaves an empty
    // store.
    const std::vector<Case> cases = {
        {PreferenceStore::kStageTempHalfWritten, true, Expect::Old},
        {PreferenceStore::kStageBeforeRename, true, Expect::Old},
        {PreferenceStore::kStageAfterRename, true, Expect::New},
        {PreferenceStore::kStageTempHalfWritten, false, Expect::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.hadFile ? " over an old file" : " first save"));
        TempFolder folder;
        if (c.hadFile) {
            PreferenceStore store(folder.Path());
            WriteOldContents(store);
            ASSERT_TRUE(store.Save());
        }
        // Taken before the kill, so the main file can later be compared byte for byte.
        const std::string oldFile = TempFolder::ReadFile(folder / "prefs.json");

        // If the child ended in any other way, the state of the folder would prove nothing, so the
        // test stops here.
        ASSERT_TRUE(KillChildDuringSave(folder.Path(), c.stage));

        const auto tempPath = folder / "prefs.json.tmp";
        if (c.stage == PreferenceStore::kStageAfterRename) {
            EXPECT_FALSE(std::filesystem::exists(tempPath));
        } else {
            // Proves the kill really interrupted a save in progress.
            ASSERT_TRUE(std::filesystem::exists(tempPath));
            const auto tempSize = std::filesystem::file_size(tempPath);
            EXPECT_GT(tempSize, 0u);
            if (c.stage == PreferenceStore::kStageTempHalfWritten) {
                // The half-written text must not parse, which shows that the kill really came in
                // the middle of the data.
                EXPECT_FALSE(nlohmann::json::accept(TempFolder::ReadFile(tempPath)));
            }
            EXPECT_EQ(TempFolder::ReadFile(folder / "prefs.json"), oldFile);
        }

        // Opening the folder again is the recovery: it removes the temporary file without a log
        // entry and without treating the main file as corrupt.
        LogCapture log;
        PreferenceStore store(folder.Path());
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FALSE(std::filesystem::exists(tempPath));
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt"));
        switch (c.expect) {
            case Expect::Old:
                ExpectOldContents(store);
                break;
            case Expect::New:
                ExpectNewContents(store);
                break;
            case Expect::Empty:
                EXPECT_EQ(store.Count(), 0u);
                break;
        }
    }
}

}  // namespace
}  // namespace engine
