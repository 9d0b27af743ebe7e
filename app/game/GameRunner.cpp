#include "app/game/GameRunner.h"

#include <cstdio>
#include <exception>

#include "app/game/Autoplay.h"
#include "app/game/FrontEnd.h"
#include "app/game/RaceReport.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/ads/AdSimulation.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "shell/GameController.h"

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
        engine::SceneManager::LoadSceneNow(0);

        Autoplay bot;
        RaceReport report(folder);
        // The clock in tests and scripted runs: game time plus a jump per race, so that
        // days pass within one run and the same run sees the same hours.
        struct ClockGuard {
            ~ClockGuard() { engine::DateTime::ResetClock(); }
        } clockGuard;
        // The jump comes as the next race loads, so the score screens still see the day of their race.
        int clockSteps = 0;
        if (options_.clockStepHours) {
            const int64_t start = engine::DateTime::SystemUtcTicks();
            const int64_t step = engine::TimeSpan::FromHours(*options_.clockStepHours).Ticks();
            engine::DateTime::SetClock([start, step, &clockSteps] {
                return start + engine::TimeSpan::FromSeconds(engine::Time::UnscaledElapsed()).Ticks() +
                       step * clockSteps;
            });
        }
        while (!engine::Application::IsQuitRequested() && !ShouldStop(report.reportedRaces())) {
            engine::Application::RunFrame(frontEnd ? frontEnd->FrameTime() : options_.fixedDt);
            if (options_.autoplay) bot.Tick();
            report.Tick();
            const GameController* game = GameController::Instance();
            if (game && game->gameState == GameState::Loading) clockSteps = report.reportedRaces();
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
