// Every file the game writes, cut off by a power loss at every step of every
// save: what the disk keeps (only synced bytes, only synced folder entries)
// must load as the state before the save or after it, never anything less,
// and once a save has returned, as the state after it. Appended files (the
// analytics log, the race report's table, an input recording) must hold
// whole lines, all of those flushed so far.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game/Autoplay.h"
#include "app/game/InputRecorder.h"
#include "app/game/InputReplay.h"
#include "app/game/ParkAutoplay.h"
#include "app/game/RaceReport.h"
#include "app/game/RunReport.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/EngineSubsystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/SaveController.h"
#include "park/sim/DataSerializer.h"
#include "race/progress/TaskController.h"
#include "services/analytics/AnalyticsLog.h"
#include "shell/GameController.h"
#include "tests/TestWorld.h"
#include "tests/engine/FreshContexts.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/power_cut/PowerCutDisk.h"

namespace {

using engine::LogCapture;
using engine::PreferenceStore;
using engine::storage_test::TempFolder;
using power_cut::Image;
using power_cut::PowerCutDisk;
using Cut = PowerCutDisk::Cut;

constexpr Cut kCuts[] = {Cut::SyncedOnly, Cut::AllWritten};

std::string CutName(Cut cut) {
    return cut == Cut::SyncedOnly ? "only synced data kept" : "all written data kept";
}

// Every warning or error the log took: a clean load has none.
std::vector<std::string> Complaints(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
        if (entry.level != engine::LogLevel::Info) lines.push_back(entry.message);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

class PowerCut : public ::testing::Test {
  protected:
    TempFolder disk;

    // Restores what a cut after each step in [from, to] leaves, into a fresh folder each, and hands
    // it to check with the step.
    static void EachCut(const PowerCutDisk& recorder, size_t from, size_t to,
                        const std::function<void(const std::filesystem::path&, size_t, Cut)>& check) {
        for (size_t step = from; step <= to; ++step)
            for (const Cut cut : kCuts) {
                TempFolder restored;
                PowerCutDisk::Restore(recorder.After(step, cut), restored.Path());
                SCOPED_TRACE(recorder.Describe(step) + ", " + CutName(cut));
                check(restored.Path(), step, cut);
            }
    }

    // An appended file at a cut: whole lines of the final text, and at least those flushed by then.
    static void ExpectWholeLines(const Image& image, const std::string& path, const std::string& final,
                                 size_t flushed) {
        const auto found = image.find(path);
        const std::string text = found == image.end() || !found->second ? "" : *found->second;
        EXPECT_EQ(final.compare(0, text.size(), text), 0) << path << " is not the start of the file:\n"
                                                          << text;
        EXPECT_TRUE(text.empty() || text.back() == '\n') << path << " ends inside a line:\n" << text;
        EXPECT_GE(text.size(), flushed) << path << " lost lines that were flushed";
    }
};

// The two saves that keep a backup, once where the backup is a second name for the replaced file and
// once where the file system has no hard links and it is a copy, written and flushed.
class PowerCutBackups : public PowerCut, public ::testing::WithParamInterface<bool> {
  protected:
    static bool LinksRefused() { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backups, PowerCutBackups, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CopiedBackups" : "LinkedBackups";
                         });

// ---- preferences

using Values = std::map<std::string, int>;

Values Read(const PreferenceStore& store) {
    Values values;
    for (const char* key : {"PointCount", "TrophyCount", "TotalTrackLevel"})
        if (store.HasKey(key)) values[key] = store.GetInt(key);
    return values;
}

// Saves of the whole file, commits into the journal, the journal folded back in when full: at every
// step the store loads as before or after, and its backup as some earlier state.
TEST_P(PowerCutBackups, PreferencesHoldTheValuesBeforeOrAfterEverySaveAndCommit) {
    enum class How { Save, Commit };
    const std::vector<std::pair<How, Values>> versions = {
        {How::Save, {}},
        {How::Save, {{"PointCount", 10}, {"TrophyCount", 1}}},
        {How::Commit, {{"PointCount", 20}, {"TrophyCount", 1}}},
        {How::Commit, {{"PointCount", 250}, {"TrophyCount", 1}, {"TotalTrackLevel", 3}}},
        {How::Commit, {{"PointCount", 250}, {"TotalTrackLevel", 3}}},
        {How::Commit, {{"PointCount", 260}, {"TotalTrackLevel", 3}}},
        {How::Commit, {}},
        {How::Commit, {{"PointCount", 5}}},
        {How::Save, {{"PointCount", 5}, {"TotalTrackLevel", 4}}},
        {How::Commit, {{"PointCount", 6}, {"TotalTrackLevel", 4}}},
    };
    PowerCutDisk recorder(disk.Path());
    recorder.RefuseLinks(LinksRefused());
    PreferenceStore store(disk.Path());
    // Small enough that the journal is folded back twice on the way.
    store.SetJournalLimit(150);
    for (size_t v = 1; v < versions.size(); ++v) {
        const auto& [how, values] = versions[v];
        const auto& before = versions[v - 1].second;
        if (values.empty()) store.DeleteAll();
        for (const auto& [key, value] : before)
            if (!values.count(key)) store.DeleteKey(key);
        for (const auto& [key, value] : values)
            store.SetInt(key, value);
        const size_t from = recorder.Steps();
        ASSERT_TRUE(how == How::Save ? store.Save() : store.Commit());
        EachCut(recorder, from, recorder.Steps(), [&](const std::filesystem::path& folder, size_t step, Cut) {
            LogCapture log;
            const Values loaded = Read(PreferenceStore(folder));
            EXPECT_EQ(Complaints(log), std::vector<std::string>());
            if (step == recorder.Steps())
                EXPECT_EQ(loaded, values);
            else
                EXPECT_TRUE(loaded == before || loaded == values) << loaded.size();
            // The backup alone: one of the states before.
            if (!std::filesystem::exists(folder / "prefs.json.bak")) return;
            std::filesystem::remove(folder / "prefs.json");
            std::filesystem::remove(folder / "prefs.json.journal");
            const Values backup = Read(PreferenceStore(folder));
            bool earlier = false;
            for (size_t e = 0; e < v; ++e)
                earlier = earlier || backup == versions[e].second;
            EXPECT_TRUE(earlier) << "the backup holds no earlier state";
        });
    }
    EXPECT_GE(store.FileSaves(), 3) << "the journal was never folded back";
    EXPECT_GE(store.JournalCommits(), 3) << "no commit went into the journal";
    EXPECT_TRUE(std::filesystem::exists(disk / "prefs.json.bak")) << "no backup was kept";
}

// ---- park save and its backup

PlayerData Park(uint64_t coins) {
    PlayerData data;
    data.lastDate = engine::DateTime(2026, 5, 6, 7, 8, 9, engine::DateTimeKind::Local);
    data.AddLocationProgress(0);
    data.locationProgressList[0].softCurrency = coins;
    data.locationProgressList[0].ornamentLevels = {{"Palm", 2}};
    return data;
}

std::optional<PlayerData> LoadPark(const std::filesystem::path& folder,
                                   std::vector<std::string>* complaints) {
    LogCapture log;
    DataSerializer serializer;
    serializer.SetDataFolder(folder);
    auto loaded = serializer.Load("data");
    if (complaints) *complaints = Complaints(log);
    return loaded;
}

TEST_P(PowerCutBackups, TheParkSaveAndItsBackupHoldTheParkBeforeOrAfterEverySave) {
    const std::vector<std::optional<PlayerData>> versions = {std::nullopt, Park(100), Park(200), Park(300)};
    PowerCutDisk recorder(disk.Path());
    recorder.RefuseLinks(LinksRefused());
    DataSerializer serializer;
    serializer.SetDataFolder(disk.Path());
    for (size_t v = 1; v < versions.size(); ++v) {
        const size_t from = recorder.Steps();
        ASSERT_TRUE(serializer.Save(*versions[v], "data"));
        EachCut(recorder, from, recorder.Steps(), [&](const std::filesystem::path& folder, size_t step, Cut) {
            std::vector<std::string> complaints;
            const auto loaded = LoadPark(folder, &complaints);
            EXPECT_EQ(complaints, std::vector<std::string>());
            if (step == recorder.Steps())
                EXPECT_EQ(loaded, versions[v]);
            else
                EXPECT_TRUE(loaded == versions[v - 1] || loaded == versions[v]);
            // The backup alone: the save before, or the one before that.
            const auto save = folder / "SaveGame" / "data.bin";
            if (!std::filesystem::exists(save.string() + ".bak")) return;
            std::filesystem::remove(save);
            const auto backup = LoadPark(folder, nullptr);
            EXPECT_TRUE(backup == versions[v - 1] || (v >= 2 && backup == versions[v - 2]));
        });
    }
    EXPECT_TRUE(std::filesystem::exists(disk / "SaveGame" / "data.bin.bak")) << "no backup was kept";
}

// ---- appended files

TEST_F(PowerCut, TheAnalyticsLogKeepsWholeLinesAndAllThatWereFlushed) {
    FreshContexts::Restart();
    analytics::AnalyticsLog::Reset();
    engine::DataFolder::SetPersistentDataPath(disk.Path());
    PowerCutDisk recorder(disk.Path());
    std::vector<std::string> lines;
    std::vector<std::pair<size_t, size_t>> flushes;  // step after the flush, bytes flushed
    for (int pause = 0; pause < 3; ++pause) {
        for (int i = 0; i < 4; ++i)
            analytics::AnalyticsLog::Write("delta", "event" + std::to_string(pause * 4 + i),
                                           {{"params", {{"pause", pause}}}});
        engine::EngineSubsystems::Save();
        flushes.emplace_back(recorder.Steps(), 0);
    }
    const auto& recorded = analytics::AnalyticsLog::Recorded();
    const std::string final = Joined({recorded.begin(), recorded.end()});
    for (size_t i = 0; i < flushes.size(); ++i) {
        size_t bytes = 0;
        for (size_t line = 0; line < 4 * (i + 1); ++line)
            bytes += recorded[line].size() + 1;
        flushes[i].second = bytes;
    }
    for (size_t step = 0; step <= recorder.Steps(); ++step) {
        size_t flushed = 0;
        for (const auto& [after, bytes] : flushes)
            if (step >= after) flushed = bytes;
        SCOPED_TRACE(recorder.Describe(step));
        ExpectWholeLines(recorder.After(step), analytics::AnalyticsLog::kFileName, final, flushed);
    }
    analytics::AnalyticsLog::Reset();
    engine::DataFolder::SetPersistentDataPath({});
}

TEST_F(PowerCut, TheRaceReportKeepsWholeRowsAndItsPlotAndSummaryWhole) {
    const auto folder = disk.Path() / "report";
    PowerCutDisk recorder(disk.Path());
    {
        RunReport report(folder);
        for (int race = 1; race <= 3; ++race) {
            RaceRow row;
            row.race = race;
            row.trackLevel = race;
            row.place = race;
            row.racers = 8;
            row.total = 100 * race;
            report.AddRace(row);
        }
        report.Finish();
    }
    const Image done = recorder.Now();
    for (const char* name : {"report/races.csv", "report/report.svg", "report/report.txt"})
        ASSERT_TRUE(done.count(name) && done.at(name)) << name << " did not reach the disk";
    const std::string table = *done.at("report/races.csv");
    for (size_t step = 0; step <= recorder.Steps(); ++step)
        for (const Cut cut : kCuts) {
            SCOPED_TRACE(recorder.Describe(step) + ", " + CutName(cut));
            const Image image = recorder.After(step, cut);
            ExpectWholeLines(image, "report/races.csv", table, 0);
            for (const char* name : {"report/report.svg", "report/report.txt"})
                if (image.count(name)) {
                    EXPECT_EQ(image.at(name), done.at(name)) << name;
                }
        }
}

TEST_F(PowerCut, AnInputRecordingKeepsWholeLinesAndIsCompleteOnceFinished) {
    const auto path = disk.Path() / "run.rec";
    FreshContexts::Restart();
    PowerCutDisk recorder(disk.Path());
    {
        InputRecorder recording(path.string(), {9, 1234, 0.02f, "fill=0"});
        for (int frame = 0; frame < 5; ++frame)
            recording.RecordFrameTime(frame, 0.01f * static_cast<float>(frame + 1));
        recording.Finish(5);
    }
    const Image done = recorder.Now();
    ASSERT_TRUE(done.count("run.rec") && done.at("run.rec")) << "the recording did not reach the disk";
    for (size_t step = 0; step <= recorder.Steps(); ++step)
        for (const Cut cut : kCuts) {
            SCOPED_TRACE(recorder.Describe(step) + ", " + CutName(cut));
            ExpectWholeLines(recorder.After(step, cut), "run.rec", *done.at("run.rec"), 0);
        }
    TempFolder restored;
    PowerCutDisk::Restore(done, restored.Path());
    EXPECT_EQ(InputReplay((restored / "run.rec").string()).EndFrame(), 5);
}

// ---- the game as it is played

// What the preference file holds, without the experience the park coalesces (written within a second,
// not within the frame).
nlohmann::json DurableValues(const std::string& text) {
    nlohmann::json values = nlohmann::json::parse(text)["values"];
    values.erase(GameManager::kExpKey);
    return values;
}

// A player's session on a recorded disk: races, the park, a pause, the park wiped.
class PowerCutGame : public TestWorld {
  protected:
    TempFolder disk;
    engine::ScriptedInput input;
    std::optional<PowerCutDisk> recorder;
    std::string lastMemory;
    size_t lastSteps = 0;

    void SetUp() override {
        TestWorld::SetUp();
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::Input::SetBackend(&input);
        engine::Application::SetVisualsShown(false);
        engine::DataFolder::SetPersistentDataPath(disk.Path());
        recorder.emplace(disk.Path());
        engine::PlayerPrefs::Open(disk.Path());
        SceneCatalog::RegisterAll();
    }
    void TearDown() override {
        engine::Application::Shutdown();
        engine::PlayerPrefs::Close();
        recorder.reset();
        engine::Input::SetBackend(nullptr);
        engine::DataFolder::SetPersistentDataPath({});
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        TestWorld::TearDown();
    }

    // After every frame: each preference the game holds is on the disk as it holds it, so a power cut
    // at the frame's end keeps every balance, purchase, task and wipe of that frame.
    void Frame(const std::function<void()>& afterFrame = {}) {
        RunFrames(1);
        if (afterFrame) afterFrame();
        const std::string memory = engine::PlayerPrefs::Store()->Serialize();
        if (memory == lastMemory && recorder->Steps() == lastSteps) return;
        lastMemory = memory;
        lastSteps = recorder->Steps();
        TempFolder restored;
        PowerCutDisk::Restore(recorder->Now(), restored.Path());
        const std::string onDisk =
            PreferenceStore(restored.Path(), PreferenceStore::Access::Peek).Serialize();
        ASSERT_EQ(DurableValues(onDisk), DurableValues(memory))
            << "a power cut at the end of frame " << engine::Time::FrameCount()
            << " loses what the game holds";
    }
};

TEST_F(PowerCutGame, EveryFrameEndsWithTheGamesPreferencesAndParkOnDisk) {
    engine::SceneManager::LoadSceneNow(0);
    Autoplay bot;
    RaceReport races(disk.Path());
    for (int frame = 0; frame < 30000 && races.reportedRaces() < 3; ++frame) {
        ASSERT_NO_FATAL_FAILURE(Frame([&] { bot.Tick(); }));
        races.Tick();
    }
    ASSERT_EQ(races.reportedRaces(), 3);
    for (int frame = 0; frame < 3000 && GameController::Instance()->gameState != GameState::Start; ++frame)
        ASSERT_NO_FATAL_FAILURE(Frame([&] { bot.Tick(); }));

    // The park's button on the start screen, as a player leaves the race for the park.
    engine::SceneManager::LoadSceneAsync("Preloader", engine::LoadSceneMode::Single);
    ParkAutoplay parkBot;
    for (int frame = 0; frame < 60 * 120; ++frame)
        ASSERT_NO_FATAL_FAILURE(Frame([&] { parkBot.Tick(); }));
    ASSERT_NE(GameManager::Instance(), nullptr);

    // Sent to the background: the park's record is on the disk by the end of that frame.
    engine::Application::QueuePause(true);
    ASSERT_NO_FATAL_FAILURE(Frame());
    {
        TempFolder restored;
        PowerCutDisk::Restore(recorder->Now(), restored.Path());
        DataSerializer serializer;
        serializer.SetDataFolder(restored.Path());
        EXPECT_EQ(serializer.Load("data"), GameManager::Instance()->progress());
    }
    engine::Application::QueuePause(false);
    ASSERT_NO_FATAL_FAILURE(Frame());

    // Wiped: neither the park nor a preference comes back after a cut at the end of the frame.
    GameManager::Instance()->ClearData();
    ASSERT_NO_FATAL_FAILURE(Frame());
    const Image wiped = recorder->Now();
    for (const char* name : {"SaveGame/data.bin", "SaveGame/data.bin.bak"})
        EXPECT_EQ(wiped.count(name), 0u) << name << " comes back after the park was wiped";

    // And a cut at any step of any of those saves starts the game without a word of damage.
    for (size_t step = 0; step <= recorder->Steps(); step += 1) {
        const std::string what = recorder->Describe(step);
        if (what.find("prefs.json") == std::string::npos && what.find("SaveGame") == std::string::npos)
            continue;
        TempFolder restored;
        PowerCutDisk::Restore(recorder->After(step), restored.Path());
        LogCapture log;
        PreferenceStore prefs(restored.Path());
        DataSerializer serializer;
        serializer.SetDataFolder(restored.Path());
        serializer.Load("data");
        EXPECT_EQ(Complaints(log), std::vector<std::string>()) << what;
    }
}

// However many values a race frame changes (a purchase and its price, a race's settings, tasks and
// counts), they reach the disk in one commit: one file flushed, at most one folder flushed and one
// rename, and once the files are made, a commit is one journal line: no rename, no folder flushed.
TEST_F(PowerCutGame, ARaceFrameMakesAtMostOneDurableCommit) {
    engine::SceneManager::LoadSceneNow(0);
    Autoplay bot;
    RaceReport races(disk.Path());
    int committingFrames = 0, foldersAfterFirstRace = 0, renamesAfterFirstRace = 0;
    for (int frame = 0; frame < 30000 && races.reportedRaces() < 4; ++frame) {
        const int files = recorder->FileSyncs(), folders = recorder->FolderSyncs(),
                  renames = recorder->Renames();
        RunFrames(1);
        bot.Tick();
        races.Tick();
        SCOPED_TRACE("frame " + std::to_string(engine::Time::FrameCount()));
        ASSERT_LE(recorder->FileSyncs() - files, 1);
        ASSERT_LE(recorder->FolderSyncs() - folders, 1);
        ASSERT_LE(recorder->Renames() - renames, 1);
        if (recorder->FileSyncs() > files) ++committingFrames;
        if (races.reportedRaces() == 1) {
            foldersAfterFirstRace = recorder->FolderSyncs();
            renamesAfterFirstRace = recorder->Renames();
        }
    }
    ASSERT_EQ(races.reportedRaces(), 4);
    EXPECT_EQ(recorder->FolderSyncs(), foldersAfterFirstRace);
    EXPECT_EQ(recorder->Renames(), renamesAfterFirstRace);
    // A handful a race (the first also picks a character, draws the tasks and shows the first tips),
    // not one every frame.
    EXPECT_LE(committingFrames, 4 * 10);
}

// Each write the game makes durable, alone in its frame: nothing else may be what flushes it.
TEST_F(PowerCutGame, EachDurableWriteAloneIsOnDiskByTheEndOfItsFrame) {
    auto* tasks = engine::GameObject::Create("TaskController")->AddComponent<TaskController>();
    for (int i = 0; i < 3; ++i) {
        Task task;
        task.Difficulty = static_cast<TaskDifficulty>(i);
        task.TrophyType = TrophyType::SpeedBooster;
        task.Max = 5;
        tasks->tasks.push_back(task);
    }
    DataSerializer::Instance().Save(Park(100), "data");
    const std::vector<std::pair<std::string, std::function<void()>>> writes = {
        {"the daily tasks drawn", [&] { tasks->Initialize(); }},
        {"task progress",
         [&] {
             tasks->TryIncrementTaskProgress(TrophyType::SpeedBooster, 2);
             tasks->SaveTasks();
         }},
        {"collected points", [] { SaveController::AddPoints(120); }},
        {"spent points", [] { SaveController::SubtractPoints(20); }},
        {"trophies", [] { SaveController::AddTrophies(3); }},
        {"an upgrade", [] { SaveController::SetUpgradeLevel(1, 2); }},
        {"a skin", [] { SaveController::SaveUnlockedSkin(2, 1); }},
        {"the iron tube taken", [] { SaveController::SetIronTubeAsUsed(); }},
        {"the race settings",
         [] {
             SaveSettings settings = SaveController::Load();
             settings.TotalTrackLevel = 2;
             SaveController::Save(settings);
         }},
        {"the park wiped", [] { DataSerializer::Instance().Reset(); }},
        {"the race reset", [] { SaveController::ResetSave(); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(Frame());
        write();
        ASSERT_NO_FATAL_FAILURE(Frame());
    }
    EXPECT_EQ(recorder->Now().count("SaveGame/data.bin"), 0u) << "the wiped park comes back after a cut";
}

}  // namespace
