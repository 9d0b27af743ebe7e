/*
 * Checks how the controller draws, stores, reloads and advances a set of three tasks. A set is
 * saved as three index:value pairs parted by slashes, with the time of its draw in ticks under a
 * second key. The tests fill a pool by hand and call Initialize, which either reads the stored set
 * or draws a new one; Enable and Disable then stand for the start and end of a race. Preferences
 * and the fixture's clock are the shared state, so a test that wants a stored set must write it
 * before Initialize.
 */
#include "race/progress/TaskController.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;

// Twelve tasks, four of each difficulty, in the order easy, medium, hard, easy, ...
class Tasks : public TestWorld {
  protected:
    // The current time in UTC ticks. It moves only when a test changes it, which lets the tests
    // compare DateTime::Now() for equality.
    int64_t nowTicks = DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks();
    TaskController* tasks = nullptr;
    engine::LogCapture log;

    void SetUp() override {
        TestWorld::SetUp();
        // The lambda reads nowTicks through this on each call, so a changed value takes effect at
        // once. TearDown has to put the normal clock back, or the lambda would outlive the fixture
        // it points to.
        DateTime::SetClock([this] { return nowTicks; });
    }
    void TearDown() override {
        DateTime::ResetClock();
        TestWorld::TearDown();
    }

    // Fills the pool but leaves Initialize to the test. Since i % 3 picks the difficulty, indices
    // 0, 3, 6 and 9 are easy, 1, 4, 7 and 10 medium, and 2, 5, 8 and 11 hard.
    void Create() {
        tasks = engine::GameObject::Create("TaskController")->AddComponent<TaskController>();
        for (int i = 0; i < 12; ++i) {
            Task task;
            task.Difficulty = static_cast<TaskDifficulty>(i % 3);
            // Task 9 is the only one that counts points, so a set holding it can show that
            // progress reaches tasks by kind.
            task.TrophyType = i == 9 ? TrophyType::PointAmount : TrophyType::SpeedBooster;
            // The targets run from 5 to 16 and differ for each index: task 3 needs 8 and task 9
            // needs 14.
            task.Max = 5 + i;
            task.TrophyCount = 10 * (1 + i % 3);
            task.Description = "task " + std::to_string(i);
            tasks->tasks.push_back(task);
        }
    }
    void SaveLastDraw(int64_t localTicks) {
        PlayerPrefs::SetString(TaskController::LastTaskDatePlayerPrefsKey, std::to_string(localTicks));
    }
    // The fallback text keeps a key that was never written apart from one holding an empty string.
    std::string Saved() {
        return PlayerPrefs::GetString(TaskController::CurrentTasksPlayerPrefsKey, "<none>");
    }
    void Advance(TimeSpan span) { nowTicks += span.Ticks(); }
    // Looks for a part of a message, since some of the expected errors are only fragments of the
    // logged line.
    bool Logged(const std::string& part) const {
        for (const auto& entry : log.Entries())
            if (entry.message.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Tasks, AFirstStartDrawsOneTaskOfEachDifficultyAndSavesTheSet) {
    Create();
    tasks->Initialize();
    ASSERT_EQ(tasks->Tasks().size(), 3u);
    EXPECT_EQ(tasks->EasyTask()->Difficulty, TaskDifficulty::Easy);
    EXPECT_EQ(tasks->MediumTask()->Difficulty, TaskDifficulty::Medium);
    EXPECT_EQ(tasks->HardTask()->Difficulty, TaskDifficulty::Hard);
    EXPECT_EQ(tasks->LastTasksDateTime(), DateTime::Now());
    EXPECT_EQ(PlayerPrefs::GetString(TaskController::LastTaskDatePlayerPrefsKey),
              std::to_string(DateTime::Now().Ticks()));
    // The indices are taken from the drawn tasks because the test doesn't fix which task of each
    // difficulty comes up; only the form of the string and the zero values are certain.
    const std::string expected = std::to_string(tasks->EasyTask()->Index) + ":0/" +
                                 std::to_string(tasks->MediumTask()->Index) + ":0/" +
                                 std::to_string(tasks->HardTask()->Index) + ":0";
    EXPECT_EQ(Saved(), expected);
    EXPECT_TRUE(log.Contains("Saved tasks: " + expected));
}

TEST_F(Tasks, ANewSetComesOnlyAfterAWholeDayWhateverMidnightDoes) {
    // Drawn at 23:30 local time: midnight half an hour later changes nothing.
    const struct {
        const char* name;
        // Time between the draw and the next start. The pair 23:59 and 24:00 marks the edge: a set
        // is kept for anything short of 24 hours and replaced at exactly 24.
        TimeSpan after;
        bool redrawn;
    } cases[] = {
        {"past midnight", TimeSpan::FromHours(1), false},
        {"23:59 later", TimeSpan(23 * TimeSpan::kTicksPerHour + 59 * TimeSpan::kTicksPerMinute), false},
        {"24 hours later", TimeSpan::FromHours(24), true},
        {"three days later", TimeSpan::FromDays(3), true}};
    for (const auto& c : cases) {
        ResetAll();
        // The previous case moved the clock, so it is set back before this case works out its
        // evening.
        nowTicks = DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks();
        const DateTime lateEvening =
            DateTime::Now().Date().AddTicks(23 * TimeSpan::kTicksPerHour + 30 * TimeSpan::kTicksPerMinute);
        // The clock holds UTC while the evening is local, so it is moved by the difference between
        // two local times. With local time equal to UTC that is 11.5 hours, from 12:00 to 23:30.
        nowTicks += (lateEvening - DateTime::Now()).Ticks();
        SaveLastDraw(lateEvening.Ticks());
        PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey, "3:2/4:3/5:4");
        // The time passes before the controller exists, so the age of the set is judged when
        // Initialize loads it.
        Advance(c.after);
        Create();
        tasks->Initialize();
        ASSERT_EQ(tasks->Tasks().size(), 3u) << c.name;
        // The stored values 2, 3 and 4 are all above zero, so zeros prove a new draw even if the
        // same tasks should come up again.
        if (c.redrawn) {
            for (const Task* task : tasks->Tasks())
                EXPECT_EQ(task->Value, 0) << c.name;
            EXPECT_EQ(tasks->LastTasksDateTime(), DateTime::Now()) << c.name;
        } else {
            EXPECT_EQ(Saved(), "3:2/4:3/5:4") << c.name;
            EXPECT_EQ(tasks->EasyTask()->Index, 3) << c.name;
            EXPECT_EQ(tasks->HardTask()->Value, 4) << c.name;
            // Loading a kept set leaves its date alone. If each start renewed it, a player
            // starting the game daily might never reach the full 24 hours.
            EXPECT_EQ(tasks->LastTasksDateTime(), lateEvening) << c.name;
        }
    }
}

// The slots follow the position in the string, not the difficulty in the pool: task 5 is hard
// there and task 9 easy, yet they load as the medium and the hard task.
TEST_F(Tasks, TheSavedSetIsReadByIndexAndValue) {
    SaveLastDraw(DateTime::Now().Ticks());
    PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey, "3:7/5:2/9:40");
    Create();
    tasks->Initialize();
    EXPECT_EQ(tasks->EasyTask(), &tasks->tasks[3]);
    EXPECT_EQ(tasks->MediumTask(), &tasks->tasks[5]);
    EXPECT_EQ(tasks->HardTask(), &tasks->tasks[9]);
    EXPECT_EQ(tasks->EasyTask()->Value, 7);
    EXPECT_EQ(tasks->MediumTask()->Value, 2);
    // A stored value above the target is loaded as it stands, here 40 against a target of 14.
    EXPECT_EQ(tasks->HardTask()->Value, 40);
    EXPECT_FALSE(tasks->EasyTask()->Completed);    // 7 of 8
    EXPECT_FALSE(tasks->MediumTask()->Completed);  // 2 of 10
    EXPECT_TRUE(tasks->HardTask()->Completed);     // 40 of 14
}

TEST_F(Tasks, ProgressCountsForMatchingKindsAndIsSavedCappedAtTheTarget) {
    SaveLastDraw(DateTime::Now().Ticks());
    PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey, "0:0/1:0/9:0");
    Create();
    tasks->Initialize();
    tasks->Enable();
    // No task in the set is of this kind, so the call returns false and the later values contain
    // nothing from it.
    EXPECT_FALSE(tasks->TryIncrementTaskProgress(TrophyType::BackBump, 3));
    EXPECT_TRUE(tasks->TryIncrementTaskProgress(TrophyType::SpeedBooster, 8));
    // Two additions of 2,000,000,000 make 4,000,000,000, beyond the 2,147,483,647 a 32-bit int can
    // hold, so the second has to stop at a limit.
    EXPECT_TRUE(tasks->TryIncrementTaskProgress(TrophyType::PointAmount, 2'000'000'000));
    EXPECT_TRUE(tasks->TryIncrementTaskProgress(TrophyType::PointAmount, 2'000'000'000));
    EXPECT_EQ(tasks->EasyTask()->Value, 8);
    EXPECT_EQ(tasks->MediumTask()->Value, 8);
    EXPECT_GT(tasks->HardTask()->Value, 0);  // saturated, not wrapped
    // The value at the start of the race stays put while Value grows during it.
    EXPECT_EQ(tasks->EasyTask()->RaceStartValue, 0);
    tasks->Disable();
    // The cap applies to what is saved: 8 becomes 5 for task 0 and 6 for task 1, and the huge
    // point total becomes 14, although the values in memory were higher before Disable.
    EXPECT_EQ(Saved(), "0:5/1:6/9:14");
}

// The progress saved at a race's end, and a newly drawn set with its date, are in the file when that
// frame ends; the wall clock stands still, so no coalesced save stands in.
TEST_F(Tasks, SavedProgressAndANewSetAreOnDiskWhenTheirFrameEnds) {
    engine::storage_test::TempFolder folder;
    PlayerPrefs::Open(folder.Path());
    PlayerPrefs::Save();
    engine::Application::SetWallClock([] { return 100.0; });
    RunFrames(1);
    Create();
    tasks->Initialize();  // a first start: a set is drawn
    RunFrames(1);
    // Opens a second store on the same folder for each read, so the answer comes from the file and
    // not from what PlayerPrefs holds in memory.
    auto onDisk = [&](const char* key) {
        return engine::PreferenceStore(folder.Path(), engine::PreferenceStore::Access::Peek)
            .GetString(key, "<none>");
    };
    EXPECT_EQ(onDisk(TaskController::LastTaskDatePlayerPrefsKey), std::to_string(DateTime::Now().Ticks()));
    EXPECT_EQ(onDisk(TaskController::CurrentTasksPlayerPrefsKey), Saved());

    tasks->Enable();
    // Any draw can take this progress: only task 9 isn't a SpeedBooster task and it is easy, so
    // the medium and hard tasks always match. Their targets are 6 or more, so 2 is saved uncapped.
    tasks->TryIncrementTaskProgress(TrophyType::SpeedBooster, 2);
    tasks->Disable();  // the race has ended
    RunFrames(1);
    EXPECT_EQ(onDisk(TaskController::CurrentTasksPlayerPrefsKey), Saved());
    EXPECT_NE(Saved().find(":2"), std::string::npos);
    PlayerPrefs::Close();
}

TEST_F(Tasks, UnreadableSavesAreReportedAndTheGameGoesOn) {
    const struct {
        // Null leaves the valid date written just before in place, so that only the stored set is
        // at fault.
        const char* lastDate;
        const char* current;
        const char* error;
        const char* kept;  // the set in use afterwards; "" for a fresh draw
    } cases[] = {{"yesterday", "3:7/5:2/9:1", "is not readable; it must be given in ticks", "3:7/5:2/9:1"},
                 {"-5", "3:7/5:2/9:1", "is not readable; it must be given in ticks", "3:7/5:2/9:1"},
                 {nullptr, "3:x/5:2/9:1", "Could not parse task! Using default task.", "0:0/5:2/9:1"},
                 // Nothing usable on a first load: a fresh set rather than no tasks at all.
                 {nullptr, "3:7/5:2", "the stored tasks \"3:7/5:2\" are not readable", ""},
                 {nullptr, "3:7/50:2/9:1", "are not readable", ""}};
    for (const auto& c : cases) {
        ResetAll();
        // Logged searches all captured entries, and some cases expect the same text, so an earlier
        // case's message must not count for this one.
        log.Clear();
        SaveLastDraw(DateTime::Now().Ticks());
        if (c.lastDate) PlayerPrefs::SetString(TaskController::LastTaskDatePlayerPrefsKey, c.lastDate);
        PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey, c.current);
        Create();
        tasks->Initialize();
        EXPECT_TRUE(Logged(c.error)) << c.current;
        ASSERT_EQ(tasks->Tasks().size(), 3u) << c.current;
        // In the third case only the pair that can't be parsed is replaced, by task 0 at value 0;
        // the other two survive. Two pairs instead of three, or index 50 in a pool of twelve,
        // discard the whole set.
        if (*c.kept) {
            // Writes out the set in use. Without this call Saved() could simply return the string
            // the test stored itself.
            tasks->SaveTasks();
            EXPECT_EQ(Saved(), c.kept) << c.current;
        } else {
            for (const Task* task : tasks->Tasks())
                EXPECT_EQ(task->Value, 0) << c.current;
        }
    }
}

// The first pool has an easy and a medium task but no hard one, so loading it must throw. The
// game's own Tasks.json must load.
TEST_F(Tasks, ThePoolNeedsEveryDifficulty) {
    const auto reader = engine::DataReader::FromJson(
        "test/Tasks.json",
        nlohmann::json::parse(
            R"({"tasks": [{"difficulty": "Easy", "type": "SpeedBooster", "max": 5, "trophies": 10, "description": "a"},
                      {"difficulty": "Medium", "type": "WaterRamp", "max": 5, "trophies": 10, "description": "b"}]})"));
    Create();
    EXPECT_THROW(tasks->LoadPool(reader), engine::DataError);
    EXPECT_NO_THROW(tasks->LoadPool(engine::DataReader::Open("Tasks.json")));
    // Indexed by the difficulty's enum value, which runs from 0 to 2 as in Create.
    int perDifficulty[3] = {0, 0, 0};
    for (const Task& task : tasks->tasks)
        ++perDifficulty[static_cast<int>(task.Difficulty)];
    for (int count : perDifficulty)
        EXPECT_GE(count, 3);
}

}  // namespace
