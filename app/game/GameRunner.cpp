#include "app/game/GameRunner.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "app/game/Autoplay.h"
#include "app/game/FrontEnd.h"
#include "app/game/ParkAutoplay.h"
#include "app/game/ParkReport.h"
#include "app/game/RaceReport.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/ads/AdSimulation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"

int GameRunner::Run(FrontEnd* frontEnd) {
    engine::Log::SetMinimumLevel(options_.logLevel);
    try {
        const auto folder = engine::DataFolder::Resolve(options_.dataDir);
        engine::DataFolder::EnsureExists(folder);
        engine::DataFolder::SetPersistentDataPath(folder);
        engine::PlayerPrefs::Open(folder);
        engine::Random::InitState(options_.seed);
        engine::ads::AdSimulationOverride::SetForProcess(options_.ads);

        engine::ScriptedInput headlessInput;
        engine::Input::SetBackend(frontEnd ? &frontEnd->Input() : &headlessInput);
        SceneCatalog::RegisterAll();
        const bool park = options_.mode == GameMode::Park;
        engine::SceneManager::LoadSceneNow(park ? engine::SceneManager::BuildIndexOf("Preloader") : 0);

        Autoplay bot;
        ParkAutoplay parkBot;
        RaceReport report(folder);
        std::optional<ParkReport> parkReport;
        if (options_.parkReport) parkReport.emplace(*options_.parkReport);
        while (!engine::Application::IsQuitRequested() && !ShouldStop(report.reportedRaces())) {
            engine::Application::RunFrame(frontEnd ? frontEnd->FrameTime() : options_.fixedDt);
            if (options_.autoplay) {
                bot.Tick();
                parkBot.Tick();
            }
            report.Tick();
            if (parkReport) parkReport->Tick();
            if (frontEnd && !frontEnd->Present()) break;
        }
        if (frontEnd) frontEnd->Finish();
        engine::Application::Shutdown();
        engine::Input::SetBackend(nullptr);
        engine::PlayerPrefs::Close();
        return 0;
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "splashway: bad data file: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "splashway: %s\n", e.what());
    }
    return 1;
}

bool GameRunner::ShouldStop(int finishedRaces) const {
    if (options_.seconds && engine::Time::UnscaledElapsed() >= *options_.seconds) return true;
    if (options_.races && finishedRaces >= *options_.races) return true;
    return false;
}
