/*
 * Saves park records into a temporary folder, damages or removes the files, and checks which
 * record comes back, which files remain and what is logged. A save turns the former data.bin into
 * data.bin.bak, a load falls back to that backup, and an unreadable file is moved to a name of its
 * own instead of being overwritten. The records differ in their coins, so comparing them tells
 * which save was loaded. The last test kills a child process in the middle of a save to show that
 * the order of the steps holds on disk too.
 */
#include "park/sim/DataSerializer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/NrbfWriter.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::storage_test::TempFolder;

// A record that loads back: location 1 has to be added before it can be the current one. The date
// is fixed, so two calls with the same coins compare equal.
PlayerData Record(uint64_t coins) {
    PlayerData data;
    data.lastDate = engine::DateTime(2026, 5, 6, 7, 8, 9, engine::DateTimeKind::Local);
    data.AddLocationProgress(0);
    data.AddLocationProgress(1);
    data.currentLocation = 1;
    data.locationProgressList[1].softCurrency = coins;
    data.locationProgressList[1].ornamentLevels = {{"Palm", 2}};
    return data;
}

// Takes everything above Info, errors included, so a count of one also means that no error was
// logged beside the warning.
std::vector<std::string> Warnings(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
        if (entry.level != LogLevel::Info) lines.push_back(entry.message);
    return lines;
}

class DataSerializerTest : public ::testing::Test {
  protected:
    void SetUp() override { serializer.SetDataFolder(folder.Path()); }

    std::filesystem::path SaveFolder() const { return folder / "SaveGame"; }
    std::filesystem::path MainFile() const { return SaveFolder() / "data.bin"; }
    std::filesystem::path BackupFile() const { return SaveFolder() / "data.bin.bak"; }

    // Declared before the serializer, so the folder is destroyed after it.
    TempFolder folder;
    DataSerializer serializer;
};

TEST_F(DataSerializerTest, SavesKeepThePreviousFileAsBackup) {
    EXPECT_FALSE(serializer.Load("data").has_value());
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    EXPECT_EQ(serializer.FilePath("data"), MainFile());
    // The first save has no earlier file to keep.
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
    const std::string first = TempFolder::ReadFile(MainFile());

    ASSERT_TRUE(serializer.Save(Record(200), "data"));
    // The backup is the former file byte for byte, not the record written again.
    EXPECT_EQ(TempFolder::ReadFile(BackupFile()), first);
    // The temporary names used while writing must be gone once a save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "data.bin.tmp"));
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "data.bin.bak.tmp"));

    LogCapture log;
    EXPECT_EQ(serializer.Load("data"), Record(200));
    // A load of a good file logs nothing, not even at Info level.
    EXPECT_TRUE(log.Entries().empty());
}

// Whatever happened to data.bin, the player gets the backup and one warning
// naming the file and where it went; the damaged file is kept.
TEST_F(DataSerializerTest, DamagedFileGivesTheBackupWithOneWarning) {
    // A fixed seed gives the same garbage in every run.
    std::mt19937 random(11);
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // The "huge" case keeps the good save at the start and extends the file with zeros to one byte
    // over the limit, so it is its size that must be refused.
    const std::vector<Case> cases = {
        {"truncated",
         [](const auto& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }},
        {"empty", [](const auto& path) { std::filesystem::resize_file(path, 0); }},
        {"zero-filled",
         [](const auto& path) {
             TempFolder::WriteFile(path, std::string(std::filesystem::file_size(path), '\0'));
         }},
        {"garbage",
         [&random](const auto& path) {
             std::string noise(700, ' ');
             for (char& c : noise)
                 c = static_cast<char>(random());
             TempFolder::WriteFile(path, noise);
         }},
        {"huge",
         [](const auto& path) { std::filesystem::resize_file(path, DataSerializer::kMaxFileBytes + 1); }},
    };
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Pushes the record with 100 coins into the backup. It is there again in each round,
        // because the round before ended by saving the loaded record as the main file.
        ASSERT_TRUE(serializer.Save(Record(200 + i), "data"));
        cases[i].damage(MainFile());
        // Read before the load, which moves the file away.
        const std::string damaged = TempFolder::ReadFile(MainFile());
        LogCapture log;
        const auto loaded = serializer.Load("data");
        EXPECT_EQ(Warnings(log).size(), 1u);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, Record(100));
        // Each damaged file keeps a name of its own.
        const auto aside =
            SaveFolder() / ("data.bin.unreadable" + (i == 0 ? "" : "-" + std::to_string(i + 1)));
        // The first copy has no number and the second starts at 2: i = 0 gives
        // data.bin.unreadable, i = 1 gives data.bin.unreadable-2, i = 4 ends in -5.
        EXPECT_EQ(TempFolder::ReadFile(aside), damaged);
        EXPECT_FALSE(std::filesystem::exists(MainFile()));
        // Play goes on from the backup: its next save is a normal one.
        log.Clear();
        // There is no main file at this point, so the save has nothing to turn into a backup and
        // the old one stays.
        ASSERT_TRUE(serializer.Save(*loaded, "data"));
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(DataSerializerTest, TheWarningNamesTheFileTheCopyAndTheBackup) {
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    ASSERT_TRUE(serializer.Save(Record(200), "data"));
    TempFolder::WriteFile(MainFile(), "not a save");
    LogCapture log;
    EXPECT_EQ(serializer.Load("data"), Record(100));
    const auto lines = Warnings(log);
    ASSERT_EQ(lines.size(), 1u);
    // Warnings() lets errors through as well, so the level is checked by itself.
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    // The text stops at the bracket because the reason inside depends on the damage.
    EXPECT_NE(lines[0].find(MainFile().string() + " cannot be read ("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("moved to " + (SaveFolder() / "data.bin.unreadable").string()),
              std::string::npos);
    EXPECT_NE(lines[0].find("loaded the backup " + BackupFile().string()), std::string::npos);
}

TEST_F(DataSerializerTest, WithoutAReadableBackupANewParkStartsAndNothingIsLost) {
    // A single save, so there is no backup yet.
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    TempFolder::WriteFile(MainFile(), "damaged main");
    {
        // The inner block ends this capture before the second one starts, so each counts its own
        // load.
        LogCapture log;
        EXPECT_FALSE(serializer.Load("data").has_value());
        ASSERT_EQ(Warnings(log).size(), 1u);
        EXPECT_NE(Warnings(log)[0].find("there is no backup, starting a new park"), std::string::npos);
    }
    ASSERT_TRUE(serializer.Save(Record(300), "data"));
    TempFolder::WriteFile(MainFile(), "damaged again");
    // Now both files are bad, yet one warning has to cover them both.
    TempFolder::WriteFile(BackupFile(), "damaged backup");
    LogCapture log;
    EXPECT_FALSE(serializer.Load("data").has_value());
    ASSERT_EQ(Warnings(log).size(), 1u);
    EXPECT_NE(Warnings(log)[0].find("cannot be read either"), std::string::npos);
    EXPECT_EQ(TempFolder::ReadFile(SaveFolder() / "data.bin.unreadable"), "damaged main");
    // The copies of the main file are numbered on, while the backup's copies have a series of
    // their own under data.bin.bak.
    EXPECT_EQ(TempFolder::ReadFile(SaveFolder() / "data.bin.unreadable-2"), "damaged again");
    EXPECT_EQ(TempFolder::ReadFile(SaveFolder() / "data.bin.bak.unreadable"), "damaged backup");
}

TEST_F(DataSerializerTest, AMissingFileWithABackupLoadsTheBackup) {
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    ASSERT_TRUE(serializer.Save(Record(200), "data"));
    // With the file gone there is nothing to move aside, but the player's fallback to an older
    // save is still reported.
    std::filesystem::remove(MainFile());
    LogCapture log;
    EXPECT_EQ(serializer.Load("data"), Record(100));
    ASSERT_EQ(Warnings(log).size(), 1u);
    EXPECT_NE(Warnings(log)[0].find(MainFile().string() + " is missing"), std::string::npos);
}

TEST_F(DataSerializerTest, SavingOverAnUnreadableFileMovesItAsideAndKeepsTheBackup) {
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    ASSERT_TRUE(serializer.Save(Record(200), "data"));
    TempFolder::WriteFile(MainFile(), "damaged while running");
    LogCapture log;
    // The save has to check the file on disk before making it the backup. Otherwise the damaged
    // bytes would replace the last good record, the one with 100 coins.
    ASSERT_TRUE(serializer.Save(Record(300), "data"));
    EXPECT_EQ(Warnings(log).size(), 1u);
    EXPECT_EQ(TempFolder::ReadFile(SaveFolder() / "data.bin.unreadable"), "damaged while running");
    EXPECT_EQ(serializer.Load("data"), Record(300));
    // Removing the new main file forces the next load to the backup, which shows that it still
    // holds the 100 coins.
    std::filesystem::remove(MainFile());
    EXPECT_EQ(serializer.Load("data"), Record(100));
}

TEST_F(DataSerializerTest, ARecordThatWouldNotLoadIsNotSaved) {
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    const std::string before = TempFolder::ReadFile(MainFile());
    PlayerData broken = Record(5);
    // Record() opens locations 0 and 1, so 7 points at none of them.
    broken.currentLocation = 7;
    LogCapture log;
    EXPECT_FALSE(serializer.Save(broken, "data"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "DataSerializer: did not save data: the record would not load back "
                             "(current location 7 is not open)"));
    // The refusal comes before anything is written, and the good save stays as it was.
    EXPECT_EQ(TempFolder::ReadFile(MainFile()), before);
}

TEST_F(DataSerializerTest, NamesThatLeaveTheFolderAreRefused) {
    LogCapture log;
    // Callers give a bare name and the serializer adds the ending, so even "data.bin" is refused
    // for its dot, along with empty names and path separators.
    for (const char* name : {"", "../data", "a/b", "data.bin"}) {
        EXPECT_FALSE(serializer.Save(Record(1), name)) << name;
        EXPECT_FALSE(serializer.Load(name).has_value()) << name;
    }
    // This is where "../data" would have landed, one level above SaveGame.
    EXPECT_FALSE(std::filesystem::exists(folder / "data.bin"));
    // Refused names do not even create the folder.
    EXPECT_FALSE(std::filesystem::exists(SaveFolder()));
}

TEST_F(DataSerializerTest, ResetDeletesEveryPreferenceAndEverySaveFile) {
    engine::PlayerPrefs::SetInt("LAGOONA_USER_LEVEL_KEY", 9);
    engine::PlayerPrefs::SetString("race", "x");
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    ASSERT_TRUE(serializer.Save(Record(200), "data"));
    // A file this serializer never wrote; Reset clears the whole folder, not just the names it
    // knows.
    TempFolder::WriteFile(SaveFolder() / "other.bin", "x");
    serializer.Reset();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LAGOONA_USER_LEVEL_KEY"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("race"));
    // The folder itself must survive, as is_empty throws for a path that does not exist.
    EXPECT_TRUE(std::filesystem::is_empty(SaveFolder()));
    EXPECT_FALSE(serializer.Load("data").has_value());
}

// The trailer's checksum catches what the stream's own structure lets through.
TEST_F(DataSerializerTest, EverySingleBitFlipOfASaveIsCaught) {
    const std::vector<uint8_t> bytes = DataSerializer::FileBytes(Record(123456789));
    // The untouched bytes must load, or the loop below would pass for the wrong reason.
    ASSERT_EQ(DataSerializer::ReadBytes(bytes), Record(123456789));
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        std::vector<uint8_t> flipped = bytes;
        // Bit 13, for example, is bit 5 of byte 1, so that byte is flipped with 32. The loop runs
        // over the trailer as well, so a damaged checksum is caught too.
        flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        ASSERT_FALSE(DataSerializer::ReadBytes(flipped).has_value())
            << "bit " << bit << " of " << bytes.size() * 8;
    }
    std::string why;
    std::vector<uint8_t> changed = bytes;
    changed[bytes.size() / 2] ^= 1;
    DataSerializer::ReadBytes(changed, &why);
    // For a flip in the middle the reason given is the checksum, which is reported through the
    // optional second argument.
    EXPECT_TRUE(why == "its checksum does not match") << why;
}

TEST_F(DataSerializerTest, AStreamWithoutATrailerAsDotNetWritesItLoads) {
    // The bare stream, without the trailer that Save appends.
    const std::vector<uint8_t> stream = NrbfWriter::Write(Record(42));
    std::filesystem::create_directories(SaveFolder());
    TempFolder::WriteFile(MainFile(), std::string(stream.begin(), stream.end()));
    LogCapture log;
    EXPECT_EQ(serializer.Load("data"), Record(42));
    EXPECT_TRUE(Warnings(log).empty());
    const std::vector<uint8_t> file = DataSerializer::FileBytes(Record(42));
    // A saved file is the same stream with the trailer after it, so the start of the file stays
    // plain .NET data.
    ASSERT_EQ(file.size(), stream.size() + DataSerializer::kTrailerBytes);
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), file.begin())) << "the stream is not the .NET one";
}

TEST_F(DataSerializerTest, AnUnreadableBackupBesideAGoodSaveIsMovedAsideNotReplaced) {
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    TempFolder::WriteFile(BackupFile(), "damaged backup");
    LogCapture log;
    // The damaged backup is moved aside first, and then the good main file with 100 coins takes
    // its place.
    ASSERT_TRUE(serializer.Save(Record(200), "data"));
    ASSERT_EQ(Warnings(log).size(), 1u);
    EXPECT_NE(Warnings(log)[0].find("the backup " + BackupFile().string() + " cannot be read"),
              std::string::npos)
        << Warnings(log)[0];
    EXPECT_EQ(TempFolder::ReadFile(SaveFolder() / "data.bin.bak.unreadable"), "damaged backup");
    std::filesystem::remove(MainFile());
    EXPECT_EQ(serializer.Load("data"), Record(100));
}

// With every name for an unreadable copy taken, the oldest copy makes room, and the park loads on.
TEST_F(DataSerializerTest, WhenEveryAsideNameIsTakenTheOldestCopyGoesWithAWarning) {
    ASSERT_TRUE(serializer.Save(Record(100), "data"));
    ASSERT_TRUE(serializer.Save(Record(200), "data"));
    // Builds the names as the serializer counts them: copy 0 has no number and copy 7 ends in -8.
    const auto name = [&](int copy) {
        return SaveFolder() /
               ("data.bin.unreadable" + (copy ? "-" + std::to_string(copy + 1) : std::string()));
    };
    const auto now = std::filesystem::file_time_type::clock::now();
    // Copy 7 is 1000 hours old and the others between 1 and 5, so the oldest sits in the middle of
    // the names. Removing the first or the last name instead would fail here.
    for (int copy = 0; copy < DataSerializer::kAsideCopies; ++copy) {
        TempFolder::WriteFile(name(copy), "copy " + std::to_string(copy));
        // Set after the write, which would otherwise stamp the file with the present time.
        std::filesystem::last_write_time(name(copy),
                                         now - std::chrono::hours(copy == 7 ? 1000 : 1 + copy % 5));
    }
    TempFolder::WriteFile(MainFile(), "damaged main");
    LogCapture log;
    EXPECT_EQ(serializer.Load("data"), Record(100));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "DataSerializer: every name for an unreadable copy was taken; removed the oldest, " +
                         name(7).string()));
    // The name that became free is used for the newly damaged file, and its neighbour below is
    // left alone.
    EXPECT_EQ(TempFolder::ReadFile(name(7)), "damaged main");
    EXPECT_EQ(TempFolder::ReadFile(name(8)), "copy 8");
}

TEST(DataSerializerWithoutFolder, KeepsFilesInMemory) {
    // The path is global, so it is kept here and put back at the end for the tests that follow.
    const auto previous = engine::DataFolder::PersistentDataPath();
    engine::DataFolder::SetPersistentDataPath({});
    DataSerializer serializer;
    EXPECT_TRUE(serializer.SaveFolder().empty());
    EXPECT_FALSE(serializer.Load("data").has_value());
    ASSERT_TRUE(serializer.Save(Record(7), "data"));
    // With no folder the record lives in memory, and the same serializer gives it back.
    EXPECT_EQ(serializer.Load("data"), Record(7));
    serializer.Reset();
    EXPECT_FALSE(serializer.Load("data").has_value());
    engine::DataFolder::SetPersistentDataPath(previous);
}

// A child process saves and is SIGKILLed at the given stage; returns whether
// it died exactly that way.
bool KillChildDuringSave(const std::filesystem::path& dataFolder, int stage, const PlayerData& data) {
    // Empties the output buffers before the fork, so the child does not start with a copy of
    // unwritten text.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // No exception may leave this block, or the child would carry on as a second copy of the
        // test run.
        try {
            DataSerializer serializer;
            serializer.SetDataFolder(dataFolder);
            // Set in the child after the fork, so the parent's own saves are never interrupted.
            DataSerializer::SetWriteFaultHook([stage](int reached) {
                // SIGKILL cannot be caught: no destructor or clean-up runs, and the files stay
                // exactly as they were at this stage.
                if (reached == stage) ::kill(::getpid(), SIGKILL);
            });
            serializer.Save(data, "data");
        } catch (...) {
        }
        // Reached when the stage never came. It skips the exit handlers inherited from the parent,
        // and the ordinary exit makes the parent return false.
        _exit(3);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(DataSerializerKillTest, AKilledSaveLeavesTheOldOrTheNewPark) {
    // Old is the save that was on disk before the child ran, New is the child's own, and Nothing
    // means that no save had been completed.
    enum class Expect { Old, New, Nothing };
    struct Case {
        int stage;
        bool hadFile;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {DataSerializer::kStageTempHalfWritten, true, Expect::Old},
        {DataSerializer::kStageBackupKept, true, Expect::Old},
        {DataSerializer::kStageAfterRename, true, Expect::New},
        {DataSerializer::kStageTempHalfWritten, false, Expect::Nothing},
        {DataSerializer::kStageBackupKept, false, Expect::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.hadFile ? " over an old save" : " first save"));
        TempFolder folder;
        DataSerializer serializer;
        serializer.SetDataFolder(folder.Path());
        if (c.hadFile) {
            ASSERT_TRUE(serializer.Save(Record(1), "data"));
            // The second save creates a backup, so the folder holds 2 coins in the main file and 1
            // in the backup.
            ASSERT_TRUE(serializer.Save(Record(2), "data"));
        }
        ASSERT_TRUE(KillChildDuringSave(folder.Path(), c.stage, Record(3)));
        if (c.stage != DataSerializer::kStageAfterRename) {
            // Proves the kill really interrupted a save in progress.
            ASSERT_TRUE(std::filesystem::exists(folder / "SaveGame" / "data.bin.tmp"));
        }

        LogCapture log;
        const auto loaded = serializer.Load("data");
        // A save cut short is no damage to report: the load drops the leftover temporary file
        // without a word.
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveGame" / "data.bin.tmp"));
        switch (c.expect) {
            case Expect::Old:
                EXPECT_EQ(loaded, Record(2));
                break;
            case Expect::New:
                EXPECT_EQ(loaded, Record(3));
                break;
            case Expect::Nothing:
                EXPECT_FALSE(loaded.has_value());
                break;
        }
        // Whichever state survived, the backup holds a readable save before it.
        if (c.hadFile) {
            std::filesystem::remove(folder / "SaveGame" / "data.bin");
            // Killed while the temporary file was half written, the backup is still the record
            // with 1 coin; at the later stages the main file with 2 coins has already been kept as
            // the backup.
            const uint64_t backupCoins = c.stage == DataSerializer::kStageTempHalfWritten ? 1 : 2;
            EXPECT_EQ(serializer.Load("data"), Record(backupCoins));
        }
    }
}

}  // namespace
