/*
 * Runs one game from opening its save to shutting it down, with or without a window. Run first
 * settles seed, clock, ads and input, taken from the replay's header when there is one, and only
 * then loads the first scene, so the scene starts under those settings. Each pass of the loop
 * picks a frame time, simulates the frame, lets the bots act, updates the reports and presents.
 * Afterwards the recording and reports are finished before the engine shuts down and the
 * preferences close. Failures end as one complaint on stderr and exit code 1.
 */
#include "app/game/GameRunner.h"

#include "app/game/ParkPopups.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "app/game/Autoplay.h"
#include "app/game/CareerOutput.h"
#include "app/game/FrontEnd.h"
#include "app/game/InputRecorder.h"
#include "app/game/InputReplay.h"
#include "app/game/ParkAutoplay.h"
#include "app/game/ParkPopups.h"
#include "app/game/ParkReport.h"
#include "app/game/RaceReport.h"
#include "app/game/RunReport.h"
#include "app/game/StateHash.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "services/PlayerOptions.h"
#include "services/ads/AdSimulation.h"
#include "services/analytics/AnalyticsLog.h"
#include "shell/DebugController.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

int GameRunner::Run(FrontEnd* frontEnd) {
    engine::Log::SetMinimumLevel(options_.logLevel);
    if (career_)
        engine::Log::SetSink([career = career_](const engine::LogEntry& entry) {
            career->Line("[" + std::string(engine::kLogLevelNames.Name(entry.level)) + "] " + entry.message);
        });
    try {
        const auto folder = engine::DataFolder::Resolve(options_.dataDir);
        engine::DataFolder::EnsureExists(folder);
        engine::DataFolder::SetPersistentDataPath(folder);
        analytics::AnalyticsLog::KeepLatest(0);
        engine::PlayerPrefs::Open(folder);
        PlayerOptions::Load();
        DebugController::forceDebugMode = options_.debug;
        // Playing on would make progress that can never be kept, or overwrite a save the player may want
        // back.
        if (const auto& why = engine::PlayerPrefs::Store()->Unwritable(); !why.empty()) {
            Complain("saved preferences: " + why);
            engine::PlayerPrefs::Close();
            return 1;
        }

        std::optional<InputReplay> replay;
        if (options_.replayFile) replay.emplace(*options_.replayFile);
        InputRecordingHeader header{options_.seed,
                                    career_ ? kCareerClockStart : engine::DateTime::SystemUtcTicks(),
                                    options_.fixedDt, options_.adsText, options_.mode == GameMode::Park};
        // The recorded header replaces the one built from the options, so seed, start time and
        // park mode below follow the recording, whatever the command line says.
        if (replay) header = replay->Header();
        engine::Random::InitState(header.seed);
        // A replay whose header names no ads falls back to the options.
        ads::AdSimulationOverride::SetForProcess(
            replay && !header.ads.empty() ? ads::AdSimulationOverride::Parse(header.ads) : options_.ads);
        // A recorded run and its replay see the same calendar: the recorded start plus game time; so
        // does every career of --seeds, from the same start.
        const bool fixedClock = replay || options_.recordFile || career_;
        if (fixedClock)
            engine::DateTime::SetClock([start = header.clockTicks] {
                return start + engine::TimeSpan::FromSeconds(engine::Time::UnscaledElapsed()).Ticks();
            });

        engine::ScriptedInput scriptedInput;
        engine::Application::SetVisualsShown(frontEnd != nullptr);
        // A replay takes its input from the recording even when a window is shown; the front end's
        // input is then left unused.
        const bool scripted = !frontEnd || replay;
        engine::Input::SetBackend(scripted ? &scriptedInput : &frontEnd->Input());
        if (replay) replay->Schedule(scriptedInput);
        std::optional<InputRecorder> recorder;
        if (options_.recordFile) recorder.emplace(*options_.recordFile, header);
        std::optional<RunReport> runReport;
        if (options_.reportDir) runReport.emplace(*options_.reportDir);

        SceneCatalog::RegisterAll();
        const bool park = header.park;
        engine::SceneManager::LoadSceneNow(park ? engine::SceneManager::BuildIndexOf("Preloader") : 0);

        Autoplay bot(options_.bot);
        ParkAutoplay parkBot;
        RaceReport report(folder, runReport ? &*runReport : nullptr, career_);
        std::optional<ParkReport> parkReport;
        // Either option is enough: a park report of its own, or a report folder in a park run,
        // which is passed on as the second argument.
        if (options_.parkReport || (park && options_.reportDir))
            parkReport.emplace(options_.parkReport,
                               park && options_.reportDir
                                   ? std::optional<std::filesystem::path>(*options_.reportDir)
                                   : std::nullopt);
        // Days pass within one run: game time plus a jump per race. The jump comes as the next
        // race loads, so the score screens still see the day of their race.
        int clockSteps = 0;
        std::optional<PopupViewState> shownPopup;
        int framesInPark = 0;
        // Resets the clock on every way out of this block, exceptions included. It is declared
        // after clockSteps and so destroyed before it, while the clock set below may still refer
        // to that local.
        struct ClockGuard {
            ~ClockGuard() { engine::DateTime::ResetClock(); }
        } clockGuard;
        if (options_.clockStepHours) {
            const int64_t start = fixedClock ? header.clockTicks : engine::DateTime::SystemUtcTicks();
            const int64_t step = engine::TimeSpan::FromHours(*options_.clockStepHours).Ticks();
            // Replaces any clock set earlier but keeps its start when that one was fixed. With a
            // step of 24 hours, 90 seconds into the run and two races reported, the game sees
            // start plus 48 hours and 90 seconds.
            engine::DateTime::SetClock([start, step, &clockSteps] {
                return start + engine::TimeSpan::FromSeconds(engine::Time::UnscaledElapsed()).Ticks() +
                       step * clockSteps;
            });
        }
        while (!engine::Application::IsQuitRequested() && !ShouldStop(report.reportedRaces())) {
            if (replay && engine::Time::FrameCount() >= replay->EndFrame()) break;
            const int frame = engine::Time::FrameCount();
            // A replay's recorded times come first, then the window's, then the fixed step. The
            // recorder stores whichever was chosen, before the frame runs, under the frame's
            // number.
            const float dt = replay     ? replay->FrameTime(frame)
                             : frontEnd ? frontEnd->FrameTime()
                                        : options_.fixedDt;
            if (recorder) recorder->RecordFrameTime(frame, dt);
            engine::Application::RunFrame(dt);
            // A popup opened for a screenshot stays open for it: the bot would close it at once.
            if (options_.autoplay && !(shownPopup && IsPopupShown(*shownPopup))) {
                bot.Tick();
                parkBot.Tick();
            }
            // Tried on each frame until the start screen is free; clearing the option then makes
            // it happen once. shownPopup keeps the bots still for as long as that popup stays
            // open.
            if (options_.popup && OpenPopupOnStartScreen(*options_.popup)) {
                shownPopup = options_.popup;
                options_.popup.reset();
            }
            // Likewise asked again each frame until Open reports success.
            if (options_.parkPopup && ParkPopups::Open(*options_.parkPopup, framesInPark))
                options_.parkPopup.reset();
            report.Tick();
            if (parkReport) parkReport->Tick();
            const GameController* game = GameController::Instance();
            if (game && game->gameState == GameState::Loading) clockSteps = report.reportedRaces();
            if (frontEnd && !frontEnd->Present()) break;
            if (SavesKeepFailing()) {
                Complain("stopped: progress cannot be saved (" + engine::PlayerPrefs::Store()->LastError() +
                         ")");
                engine::Application::Shutdown();
                engine::Input::SetBackend(nullptr);
                engine::PlayerPrefs::Close();
                return 1;
            }
        }
        // A recording or report that did not reach the disk fails the run, after the game has shut
        // down and saved as usual.
        std::string unwritten;
        // Catches each step's failure by itself, so one that throws does not keep the others or
        // the shutdown from running. Two failures are joined as "first; second".
        const auto finish = [&unwritten](const auto& step) {
            try {
                step();
            } catch (const std::exception& e) {
                unwritten += std::string(unwritten.empty() ? "" : "; ") + e.what();
            }
        };
        if (recorder) finish([&] { recorder->Finish(engine::Time::FrameCount()); });
        if (parkReport) finish([&] { parkReport->Finish(); });
        // After the park report, whose samples are handed over here; a run without one passes 0.
        if (runReport) finish([&] { runReport->Finish(parkReport ? parkReport->samples() : 0); });
        // Taken before the shutdown, from the state the last frame left. A recording and its
        // replay both print it, so the two lines can be compared.
        if (replay || recorder) std::printf("%s\n", StateHash::Line().c_str());
        std::fflush(stdout);
        if (frontEnd) frontEnd->Finish();
        engine::Application::Shutdown();
        // The backend may be scriptedInput, a local of this block, so it is detached before that
        // object is destroyed, but after Shutdown, which may still run game code.
        engine::Input::SetBackend(nullptr);
        engine::PlayerPrefs::Close();
        engine::DateTime::ResetClock();
        if (unwritten.empty()) return 0;
        Complain(unwritten);
        return 1;
    } catch (const engine::DataError& e) {
        Complain(std::string("bad data file: ") + e.what());
    } catch (const std::exception& e) {
        Complain(e.what());
    }
    return 1;
}

void GameRunner::Complain(const std::string& message) const {
    // Careers side by side write their complaints as they come: each names its seed.
    if (career_)
        std::fprintf(stderr, "splashway: seed=%u: %s\n", career_->seed(), message.c_str());
    else
        std::fprintf(stderr, "splashway: %s\n", message.c_str());
}

bool GameRunner::IsPopupShown(PopupViewState popup) {
    const ViewController* views = ViewController::Instance();
    return views && views->CurrentPopupViewState() == popup;
}

// False means not yet: the start screen is not up or another popup holds it, and the caller asks
// again next frame.
bool GameRunner::OpenPopupOnStartScreen(PopupViewState popup) {
    const GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || game->gameState != GameState::Start ||
        views->CurrentPopupViewState() != PopupViewState::None)
        return false;
    views->ShowPopupView(popup);
    return true;
}

// A counted run waits for each balance to reach the disk; with a disk that
// keeps refusing it would wait for ever.
bool GameRunner::SavesKeepFailing() const {
    const engine::PreferenceStore* store = engine::PlayerPrefs::Store();
    // The count is of failures in a row, so a few refused saves do not end the run as long as it
    // stays below the limit.
    return options_.races && store && store->ConsecutiveFailures() >= kFailedSavesToStop;
}

// Whichever limit is reached first ends the run. With neither set this stays false, and the loop
// ends by a quit request, the end of a replay or the front end.
bool GameRunner::ShouldStop(int finishedRaces) const {
    if (options_.seconds && engine::Time::UnscaledElapsed() >= *options_.seconds) return true;
    if (options_.races && finishedRaces >= *options_.races) return true;
    return false;
}
