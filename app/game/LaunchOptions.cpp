#include "app/game/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace {

template <class T>
std::string Shown(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A number within [min, max]; too large a number to hold is out of range too,
// not "not a number".
template <class T>
T ParseNumber(const std::string& option, const std::string& text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    const std::string range =
        " is out of range: from " + Shown(min) + " to " + Shown(max) + ", not '" + text + "'";
    if (error == std::errc::result_out_of_range && ptr == end) throw std::invalid_argument(option + range);
    if (error != std::errc() || ptr != end)
        throw std::invalid_argument(option + " needs a number, not '" + text + "'");
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) throw std::invalid_argument(option + range);
    if (value < min || value > max) throw std::invalid_argument(option + range);
    return value;
}

// One of the table's names; the message lists them all.
template <class E, std::size_t N>
E ParseChoice(const std::string& option, const std::string& text, const engine::EnumTable<E, N>& table) {
    E value{};
    if (!table.Parse(text, value))
        throw std::invalid_argument(option + " must be " + table.Choices() + ", not '" + text + "'");
    return value;
}

PopupViewState ParsePopup(const std::string& name) {
    // "None" names no popup to open.
    PopupViewState state = PopupViewState::None;
    if (kPopupViewStateNames.Parse(name, state) && state != PopupViewState::None) return state;
    throw std::invalid_argument("--popup needs a popup name such as Settings or Skins, not '" + name + "'");
}

}  // namespace

std::string LaunchOptions::Usage() {
    return "usage: splashway [--headless] [--mode race|park] [--autoplay] [--races N] [--park-report S]\n"
           "                 [--seconds N] [--seed N] [--fixed-dt SECONDS]\n"
           "                 [--data-dir DIR] [--log-level info|warning|error] [--ads KEY=VALUE,...]\n"
           "                 [--screenshot FILE] [--frames N] [--screenshot-at MOMENT] [--layout FILE]\n"
           "                 [--size WxH] [--profile] [--bot skilled|casual|idle]\n"
           "                 [--report DIR] [--record FILE] [--replay FILE] [--debug] [--popup NAME]\n"
           "                 [--clock-step HOURS] [--help] [--version]";
}

std::string LaunchOptions::Help() {
    return Usage() +
           "\n\n"
           "  --headless          run without window or sound, as fast as possible, log to standard output\n"
           "  --mode MODE         start in the race (race, the default) or in the park (park)\n"
           "  --autoplay          a bot plays: presses start, steers, collects, continues; in the park it\n"
           "                      buys the cheapest affordable upgrade now and then and takes offered "
           "videos\n"
           "  --park-report S     every S seconds of game time print: park t=T location=L level=P coins=C "
           "served=N\n"
           "  --races N           stop after N finished races\n"
           "  --clock-step HOURS  the game clock starts at the machine's time, follows game time and jumps\n"
           "                      HOURS ahead as each next race loads (days pass in one run)\n"
           "  --screenshot FILE   render, write the last frame to FILE as PNG and quit (with --frames N)\n"
           "  --frames N          how many frames --screenshot renders (default 1)\n"
           "  --screenshot-at M   with --screenshot, take it a moment after the player's racer first takes\n"
           "                      a booster, jumps a ramp, reaches the finish, or the score screen opens\n"
           "                      (booster, jump, finish, score); several, comma-separated, write\n"
           "                      FILE-M.png each; --frames is then the limit\n"
           "  --layout FILE       with --screenshot, also write where each interface box of that frame went\n"
           "  --size WxH          the window's size in pixels (default 540x960)\n"
           "  --profile           no vsync or frame-rate sleep; end with the mean, median and 99th\n"
           "                      percentile of whole frames (race frames once a race ran)\n"
           "  --debug             debug tools: the debug panel (three fingers held on the start screen)\n"
           "                      and the frame-rate overlay, as in a debug build\n"
           "  --popup NAME        open a popup on the first start screen: Settings, Skins, RateUs, ...;\n"
           "                      in the park on its first frame: Castle, Decorations, Parks, LevelUp,\n"
           "                      OfflineEarnings, DroneReward, RoundBooster, NewSlide, ParkSettings,\n"
           "                      ParkRate\n"
           "  --seconds N         stop after N seconds of game time\n"
           "  --seed N            seed of the random generator (default 1)\n"
           "  --fixed-dt SECONDS  frame time of a headless run, 0.001 to 1 (default 1/60)\n"
           "  --data-dir DIR      where saves live (default $SPLASHWAY_DATA_DIR, $XDG_DATA_HOME/splashway\n"
           "                      or ~/.local/share/splashway)\n"
           "  --log-level LEVEL   lowest log level shown: info, warning or error (default info)\n"
           "  --ads SETTINGS      simulated ad services, over data/Ads.json: fill=0..1, latency=SECONDS,\n"
           "                      showfail=0..1, close=0..1, length=SECONDS; latency and length up to 60\n"
           "                      (e.g. fill=0,latency=2)\n"
           "  --bot SKILL         how the --autoplay bot steers: skilled (to boosters and ramps), casual\n"
           "                      (late, misses some) or idle (never steers); default skilled\n"
           "  --report DIR        write races.csv and report.svg (park: park.csv, park.svg) into DIR\n"
           "  --record FILE       write every input event with its frame, and the seed, to FILE\n"
           "  --replay FILE       play a recording back; the run ends with the same state-hash line\n"
           "  --help, --version   print this text or the version and exit\n";
}

LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    std::optional<std::string> popup;  // named for the mode, which may come later
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--mode") {
            o.mode = ParseChoice(arg, value(), kGameModeNames);
        } else if (arg == "--park-report") {
            o.parkReport = ParseNumber<double>(arg, value(), 0.01, 1.0e7);
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--data-dir") {
            o.dataDir = value();
            if (o.dataDir->empty()) throw std::invalid_argument("--data-dir needs a folder");
        } else if (arg == "--seed") {
            o.seed = ParseNumber<uint32_t>(arg, value(), 0, std::numeric_limits<uint32_t>::max());
        } else if (arg == "--fixed-dt") {
            // Below a millisecond a run of game time takes for ever; long frames are caught up in
            // fixed steps.
            o.fixedDt = ParseNumber<float>(arg, value(), 0.001f, 1.0f);
        } else if (arg == "--seconds") {
            o.seconds = ParseNumber<double>(arg, value(), 0.0, 1.0e7);
            if (!(*o.seconds > 0.0)) throw std::invalid_argument("--seconds must be a positive number");
        } else if (arg == "--screenshot") {
            o.screenshot = value();
            if (o.screenshot->empty()) throw std::invalid_argument("--screenshot needs a file name");
        } else if (arg == "--frames") {
            o.frames = ParseNumber<int>(arg, value(), 1, 1000000);
        } else if (arg == "--screenshot-at") {
            std::string list = value() + ",";
            for (size_t comma; (comma = list.find(',')) != std::string::npos; list.erase(0, comma + 1)) {
                const std::string moment = list.substr(0, comma);
                if (moment != "booster" && moment != "jump" && moment != "finish" && moment != "score")
                    throw std::invalid_argument(
                        "--screenshot-at takes booster, jump, finish and score, not '" + moment + "'");
                o.screenshotAt.push_back(moment);
            }
        } else if (arg == "--layout") {
            o.layoutDump = value();
            if (o.layoutDump->empty()) throw std::invalid_argument("--layout needs a file name");
        } else if (arg == "--size") {
            const std::string& text = value();
            const size_t x = text.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size needs WIDTHxHEIGHT, not '" + text + "'");
            o.width = ParseNumber<int>(arg, text.substr(0, x), 64, 8192);
            o.height = ParseNumber<int>(arg, text.substr(x + 1), 64, 8192);
        } else if (arg == "--profile") {
            o.profile = true;
        } else if (arg == "--races") {
            o.races = ParseNumber<int>(arg, value(), 1, 1000000);
        } else if (arg == "--clock-step") {
            o.clockStepHours = ParseNumber<double>(arg, value(), 0.01, 8760.0);
        } else if (arg == "--log-level") {
            o.logLevel = ParseChoice(arg, value(), engine::kLogLevelNames);
        } else if (arg == "--debug") {
            o.debug = true;
        } else if (arg == "--popup") {
            popup = value();
        } else if (arg == "--ads") {
            o.adsText = value();
            o.ads = engine::ads::AdSimulationOverride::Parse(o.adsText);
        } else if (arg == "--bot") {
            o.bot = ParseChoice(arg, value(), kBotSkillNames);
        } else if (arg == "--report") {
            o.reportDir = value();
            if (o.reportDir->empty()) throw std::invalid_argument("--report needs a folder");
        } else if (arg == "--record") {
            o.recordFile = value();
            if (o.recordFile->empty()) throw std::invalid_argument("--record needs a file name");
        } else if (arg == "--replay") {
            o.replayFile = value();
            if (o.replayFile->empty()) throw std::invalid_argument("--replay needs a file name");
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    if (popup && o.mode == GameMode::Park)
        o.parkPopup = ParseChoice("--popup", *popup, kParkPopupNames);
    else if (popup)
        o.popup = ParsePopup(*popup);
    if ((!o.screenshotAt.empty() || o.layoutDump) && !o.screenshot)
        throw std::invalid_argument("--screenshot-at and --layout need --screenshot");
    // Headless, nobody but the bot presses start: such a run would never end.
    if (o.headless && o.races && !o.autoplay && !o.replayFile)
        throw std::invalid_argument("--races needs --autoplay in a headless run");
    if (o.replayFile && (o.autoplay || o.recordFile))
        throw std::invalid_argument("--replay plays recorded input: it goes without --autoplay and --record");
    return o;
}
