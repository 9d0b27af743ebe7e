#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/Autoplay.h"
#include "app/game/ParkAutoplay.h"
#include "app/game/RaceReport.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "race/track/TrackData.h"
#include "shell/GameController.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Races, the park and every track: afterwards each key of every data file has been read by the
// game, so nothing in data/ is a value that looks tunable and does nothing.
class DataCoverage : public TestWorld {};

TEST_F(DataCoverage, EveryKeyOfEveryDataFileIsRead) {
    engine::storage_test::TempFolder save;
    engine::ScriptedInput input;
    engine::Input::SetBackend(&input);
    engine::Application::SetVisualsShown(false);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::DataFolder::SetPersistentDataPath(save.Path());
    engine::PlayerPrefs::Open(save.Path());
    SceneCatalog::RegisterAll();
    engine::SceneManager::LoadSceneNow(0);
    Autoplay bot;
    RaceReport races(save.Path());
    for (int frame = 0; frame < 30000 && races.reportedRaces() < 2; ++frame) {
        RunFrames(1);
        bot.Tick();
        races.Tick();
    }
    engine::SceneManager::LoadSceneAsync("Preloader", engine::LoadSceneMode::Single);
    ParkAutoplay parkBot;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        RunFrames(1);
        parkBot.Tick();
    }
    for (const engine::DataReader& track : engine::DataReader::Open("tracks/Tracks.json").Array("tracks"))
        TrackData::LoadFile(track.Name("file"));

    EXPECT_EQ(engine::DataReader::UnreadKeysInOpenedFiles(), std::vector<std::string>());
    // The window's own settings are read by the window front end alone; the tracks' descriptions by
    // scripts/generate_tracks.py, which makes the track files from them.
    std::vector<std::string> unopened;
    for (const std::string& file : engine::DataReader::UnopenedFiles())
        if (!file.starts_with("data/tracks/descriptions/")) unopened.push_back(file);
    EXPECT_EQ(unopened, std::vector<std::string>({"data/Display.json"}));

    engine::Application::Shutdown();
    engine::PlayerPrefs::Close();
    engine::Input::SetBackend(nullptr);
    engine::DataFolder::SetPersistentDataPath({});
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

}  // namespace
