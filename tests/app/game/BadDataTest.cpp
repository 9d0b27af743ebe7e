/*
 * Spoils one value at a time in a copy of the game data and checks that a headless run exits with
 * code 1 and a single error line naming the file, the key and, where one applies, the allowed
 * range. A case calls UseCopy(), then Spoil(), then Run(): Spoil() edits the copy that data_
 * names, and the game finds that copy through SPLASHWAY_ASSETS. The variable belongs to the whole
 * process, so it is cleared before each copy and after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game/GameRunner.h"
#include "engine/storage/DataReader.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::storage_test::TempFolder;
using nlohmann::json;

// A copy of the game data with one value spoiled, played headless by the bot.
// Each copy has a folder of its own: parsed files are cached by path.
class BadData : public TestWorld {
  protected:
    // Without this the variable would outlive the test and point later ones at this copy. gtest
    // calls TearDown() before it destroys the fixture, so the variable is cleared while folder_
    // still exists.
    void TearDown() override {
        unsetenv("SPLASHWAY_ASSETS");
        TestWorld::TearDown();
    }

    // The name must be new within a test: std::filesystem::copy() without an overwrite option
    // fails on files that already exist.
    void UseCopy(const std::string& name) {
        data_ = folder_ / name;
        // In a loop the variable still names the previous case's copy; taking that as the source
        // would carry its spoiled value into this one.
        unsetenv("SPLASHWAY_ASSETS");
        std::filesystem::copy(engine::DataReader::DataRoot(), data_,
                              std::filesystem::copy_options::recursive);
        setenv("SPLASHWAY_ASSETS", data_.c_str(), 1);
    }

    // The pointer counts array elements from zero. Indexing with a pointer creates a missing key
    // instead of failing, so a misspelt pointer adds a value and leaves the real one untouched.
    void Spoil(const std::string& file, const std::string& pointer, const json& value) {
        const auto path = data_ / file;
        json document = json::parse(TempFolder::ReadFile(path));
        document[json::json_pointer(pointer)] = value;
        TempFolder::WriteFile(path, document.dump());
    }

    // The exit code; the error line goes to `error`.
    int Run(double seconds, std::string& error, GameMode mode = GameMode::Race) {
        LaunchOptions options;
        options.mode = mode;
        options.headless = options.autoplay = true;
        options.seconds = seconds;
        options.dataDir = (folder_ / "save").string();
        // The caller counts the lines on stderr, so less severe log lines have to stay out.
        options.logLevel = engine::LogLevel::Error;
        testing::internal::CaptureStderr();
        // The runner is a temporary, destroyed at the end of this statement, so whatever it writes
        // to stderr on its way out is captured too.
        const int code = GameRunner(options).Run();
        error = testing::internal::GetCapturedStderr();
        return code;
    }

    TempFolder folder_;
    std::filesystem::path data_;
};

TEST_F(BadData, EveryBadValueStopsStartUpWithTheFileTheKeyAndTheRange) {
    struct Case {
        const char* file;
        const char* pointer;
        json value;
        const char* mention;  // the key, and the allowed range where one applies
        GameMode mode = GameMode::Race;
    };
    // A mention begins partway through the quoted key, so it matches whatever path stands before
    // it. In the gravity row y is 0.0, outside -100 to -1; in the Track2 row "x" is the second
    // element of the fifth node, hence nodes[4][1].
    const Case cases[] = {
        {"RacePhysics.json", "/physicsCharacter/angularDrag", -1.5,
         "angularDrag' is -1.5 but must be a number from 0 to 1000"},
        {"RacePhysics.json", "/physicsCharacter/angularDrag", 1e300, "angularDrag' is 1e+300"},
        {"RacePhysics.json", "/physicsCharacter/bodyRadius", 1e300,
         "bodyRadius' is 1e+300 but must be a number from 0.01 to 100"},
        {"RacePhysics.json", "/world/gravity", json::array({0.0, 0.0}),
         "gravity' must be [x, y] with y from -100 to -1"},
        {"GameSettings.json", "/AccelerationMultiplier", 0,
         "AccelerationMultiplier' is 0 but must be a number from 0.1 to 100"},
        {"tracks/Track1.json", "/nodeDistances", json::array({0.0, 0.0, 0.0}), "nodeDistances'"},
        {"Effects.json", "/splash/systems/0/rateOverTime", 1e300,
         "rateOverTime' is 1e+300 but must be a number from 0 to 10000"},
        {"ui/ScoreScreens.json", "/scoreView/tip/size/0", -1e300, "scoreView.tip.size[0]' is -1e+300"},
        {"Audio.json", "/sounds/0/clips/0", 5, "sounds[0].clips[0]' must be a string"},
        {"ui/RaceHud.json", "/upgrades/titles/0", 5, "upgrades.titles[0]' must be a string"},
        {"tracks/Tracks.json", "/tracks/0/file", "", "tracks[0].file' must not be empty"},
        {"ui/TaskScreens.json", "/tasks/difficultyNames/0", 5, "tasks.difficultyNames[0]' must be a string"},
        {"ui/TaskScreens.json", "/howToPlay/lines/0", 5, "howToPlay.lines[0]' must be a string"},
        {"tracks/Track2.json", "/nodes/4", json::array({1, "x", 3, 0, 1, 0}),
         "data/tracks/Track2.json: key 'nodes[4][1]'"},
        {"ui/Splash.json", "/waves/0/3", json::object(), "waves[0][3]' must be a number from 0 to 1"},
        {"ui/RaceHud.json", "/upgrades/symbols/0", json::array(), "upgrades.symbols[0]' must be a string"},
        // Read while the park's scene wakes up: the scene stays asleep and the error comes out whole.
        {"park/GlobalSettings.json", "/levels/3/level", 0.5,
         "levels[3].level' must be an integer from 0 to 1000000", GameMode::Park},
        {"ui/ParkPanels.json", "/droneWaypoints/1", json::array({1, true}),
         "droneWaypoints[1][1]' must be a number", GameMode::Park},
        {"ui/ParkScene.json", "/locationNames/0", json::object(), "locationNames[0]' must be a string",
         GameMode::Park},
        // A canvas of no size lays nothing out: no race would ever start.
        {"ui/RaceScreens.json", "/canvas/referenceResolution/0", 0,
         "canvas.referenceResolution[0]' is 0 but must be a number from 1 to 100000"},
    };
    // Numbers the copies data0, data1 and so on, which also keeps them apart from the "save"
    // folder beside them.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        UseCopy("data" + std::to_string(n++));
        Spoil(c.file, c.pointer, c.value);
        std::string error;
        EXPECT_EQ(Run(12.0, error, c.mode), 1);
        // The message names the file relative to the game, as data/..., though the copy on disk
        // lies in data0 or a later folder.
        EXPECT_NE(error.find("bad data file: data/" + std::string(c.file)), std::string::npos) << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        // Exactly one newline: the error is neither repeated nor followed by further complaints.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        ResetAll();
    }
}

// The control for the cases above: the same copying and the same 12 seconds without Spoil() exit
// with 0, so a 1 there comes from the spoiled value.
TEST_F(BadData, UntouchedDataRuns) {
    UseCopy("data");
    std::string error;
    EXPECT_EQ(Run(12.0, error), 0) << error;
}

}  // namespace
