#pragma once

#include "game/ViewState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game/AutoplayDriver.h"
#include "app/game/ParkPopups.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "services/ads/AdSimulation.h"

enum class GameMode { Race, Park };

// As --mode takes them.
inline constexpr engine::EnumTable kGameModeNames(std::array<std::pair<std::string_view, GameMode>, 2>{{
    {"race", GameMode::Race},
    {"park", GameMode::Park},
}});

// The bounds of a numeric option, as the parser checks them and everything that takes the value
// from elsewhere (a recording's frame time, the fuzz harness) expects them.
template <class T>
struct OptionRange {
    T min, max;
    constexpr bool Holds(T value) const { return value >= min && value <= max; }
};

// What the command line asked for.
struct LaunchOptions {
    static constexpr OptionRange<double> kParkReport{0.01, 1.0e7};
    static constexpr OptionRange<uint32_t> kSeed{0, 4294967295u};
    // Below a millisecond a run of game time takes for ever; long frames are caught up in fixed steps.
    static constexpr OptionRange<float> kFixedDt{0.001f, 1.0f};
    static constexpr OptionRange<double> kSeconds{0.0, 1.0e7};
    static constexpr OptionRange<int> kFrames{1, 1000000};
    static constexpr OptionRange<int> kWindowSide{64, 8192};
    static constexpr OptionRange<int> kRaces{1, 1000000};
    static constexpr OptionRange<double> kClockStepHours{0.01, 8760.0};
    static constexpr OptionRange<int> kJobs{1, 64};
    // Careers one --seeds may name: each keeps its lines and rows in memory until its turn to print.
    static constexpr std::size_t kMaxCareers = 1000;

    GameMode mode = GameMode::Race;
    std::optional<double> parkReport;  // seconds of game time between park report lines
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;
    uint32_t seed = 1;
    float fixedDt = 1.0f / 60.0f;
    std::optional<double> seconds;
    std::optional<int> races;
    std::optional<double> clockStepHours;   // the game clock jumps this far after every finished race
    std::optional<std::string> screenshot;  // write the last rendered frame here and quit
    std::optional<int> frames;              // how many frames to render with --screenshot
    std::optional<std::string> layoutDump;
    // --screenshot-at: booster, jump, finish or score, comma-separated: the moments to take it at.
    std::vector<std::string> screenshotAt;  // with --screenshot: where every interface box went
    int width = 540, height = 960;          // the window, --size
    bool profile = false;
    bool debug = false;                   // the debug panel and overlays, as in a debug build
    std::optional<PopupViewState> popup;  // opened on the first start screen (screenshots)
    std::optional<ParkPopup> parkPopup;   // in the park: opened on its first frame
    engine::LogLevel logLevel = engine::LogLevel::Info;
    ::ads::AdSimulationOverride ads;  // --ads, over data/Ads.json
    std::string adsText;              // as given, for recordings
    BotSkill bot = BotSkill::Skilled;
    std::optional<std::string> reportDir;   // --report: CSV tables and SVG plots of the run
    std::optional<std::string> recordFile;  // --record: every input event with its frame
    std::optional<std::string> replayFile;  // --replay: play a recording back
    std::vector<uint32_t> seeds;            // --seeds: one career per seed, ascending
    int jobs = 1;                           // --jobs: threads the careers play on

    // Throws std::invalid_argument with a message for the user on bad input.
    static LaunchOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
    static std::string Help();
};
