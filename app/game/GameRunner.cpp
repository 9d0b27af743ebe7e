#include "app/game/GameRunner.h"

#include <cstdio>
#include <exception>

#include "app/game/Autoplay.h"
#include "app/game/FrontEnd.h"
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
#include "engine/storage/PreferenceStore.h"

int GameRunner::Run(FrontEnd* frontEnd) {
    engine::Log::SetMinimumLevel(options_.logLevel);
    try {
        const auto folder = engine::DataFolder::Resolve(options_.dataDir);
        engine::DataFolder::EnsureExists(folder);
        engine::DataFolder::SetPersistentDataPath(folder);
        engine::PlayerPrefs::Open(folder);
        // Playing on would make progress that can never be kept, or overwrite a save the player may want
        // back.
        if (const auto& why = engine::PlayerPrefs::Store()->Unwritable(); !why.empty()) {
            std::fprintf(stderr, "splashway: saved preferences: %s\n", why.c_str());
            engine::PlayerPrefs::Close();
            return 1;
        }
        engine::Random::InitState(options_.seed);
        engine::ads::AdSimulationOverride::SetForProcess(options_.ads);

        engine::ScriptedInput headlessInput;
        engine::Input::SetBackend(frontEnd ? &frontEnd->Input() : &headlessInput);
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadSceneNow(0);

        Autoplay bot;
        RaceReport report(folder);
        while (!engine::Application::IsQuitRequested() && !ShouldStop(report.reportedRaces())) {
            engine::Application::RunFrame(frontEnd ? frontEnd->FrameTime() : options_.fixedDt);
            if (options_.autoplay) bot.Tick();
            report.Tick();
            if (frontEnd && !frontEnd->Present()) break;
            if (SavesKeepFailing()) {
                std::fprintf(stderr, "splashway: stopped: progress cannot be saved (%s)\n",
                             engine::PlayerPrefs::Store()->LastError().c_str());
                engine::Application::Shutdown();
                engine::Input::SetBackend(nullptr);
                engine::PlayerPrefs::Close();
                return 1;
            }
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

// A counted run waits for each balance to reach the disk; with a disk that
// keeps refusing it would wait for ever.
bool GameRunner::SavesKeepFailing() const {
    const engine::PreferenceStore* store = engine::PlayerPrefs::Store();
    return options_.races && store && store->ConsecutiveFailures() >= kFailedSavesToStop;
}

bool GameRunner::ShouldStop(int finishedRaces) const {
    if (options_.seconds && engine::Time::UnscaledElapsed() >= *options_.seconds) return true;
    if (options_.races && finishedRaces >= *options_.races) return true;
    return false;
}
