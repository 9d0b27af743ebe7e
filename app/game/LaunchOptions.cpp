/*
 * Turns the command line into a checked LaunchOptions and holds the usage and help texts. Parse
 * walks the arguments once, and small helpers convert each value or throw std::invalid_argument
 * with a message that names the option. Rules that involve several options wait until the walk is
 * over, so the order of options on the command line does not matter to them. Those closing checks
 * do depend on their own order, because --seeds switches on other options that later checks look
 * at.
 */
#include "app/game/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace {

// Stream formatting drops trailing zeros, so a bound of 0.001 reads "0.001" in a message where
// std::to_string would give "0.001000".
template <class T>
std::string Shown(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A number within [min, max]; too large a number to hold is out of range too,
// not "not a number".
template <class T>
T ParseNumber(const std::string& option, const std::string& text, OptionRange<T> bounds) {
    const T min = bounds.min, max = bounds.max;
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no plus sign and stops at the first character that does
    // not fit. ptr therefore has to reach end: "12x" yields 12 but is refused below.
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Built up front because several throws below share it.
    const std::string range =
        " is out of range: from " + Shown(min) + " to " + Shown(max) + ", not '" + text + "'";
    // On overflow ptr still moves past all the digits. For a 32-bit number "99999999999" is thus
    // out of range, while "99999999999x" falls through to "needs a number".
    if (error == std::errc::result_out_of_range && ptr == end) throw std::invalid_argument(option + range);
    // An unsigned number reads no minus sign; a negative number is still a number, below the range.
    if constexpr (std::is_unsigned_v<T>) {
        // Example: "-5" fails the unsigned read, but reads whole as a signed number, so the
        // message gives the range. "-" and "-5x" do not read whole and go on to "needs a number".
        // A negative too large even for long long still counts as a number.
        long long negative = 0;
        const auto [at, signedError] = std::from_chars(text.data(), end, negative);
        if (!text.empty() && text[0] == '-' && at == end &&
            (signedError == std::errc() || signedError == std::errc::result_out_of_range))
            throw std::invalid_argument(option + range);
    }
    if (error != std::errc() || ptr != end)
        throw std::invalid_argument(option + " needs a number, not '" + text + "'");
    // from_chars also accepts "inf" and "nan". A nan compares false with both bounds and would
    // pass the range test below.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) throw std::invalid_argument(option + range);
    // Both bounds are themselves allowed values.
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

// For popups of the race mode; the park's names go through ParseChoice with a table of their own.
// The message gives two sample names instead of the whole table.
PopupViewState ParsePopup(const std::string& name) {
    // "None" names no popup to open.
    PopupViewState state = PopupViewState::None;
    if (kPopupViewStateNames.Parse(name, state) && state != PopupViewState::None) return state;
    throw std::invalid_argument("--popup needs a popup name such as Settings or Skins, not '" + name + "'");
}

// "1-8", "1,4,9" or both kinds together: the seeds in ascending order, each once.
std::vector<uint32_t> ParseSeeds(const std::string& text) {
    std::vector<uint32_t> seeds;
    // The added comma lets the last item end like the others, so the loop needs no special case
    // after it. "1-8" becomes "1-8,"; an empty text becomes ",", whose one item is empty and
    // refused, as are the gaps in "1,,4" and "1,".
    std::string list = text + ",";
    for (size_t comma; (comma = list.find(',')) != std::string::npos; list.erase(0, comma + 1)) {
        const std::string item = list.substr(0, comma);
        if (item.empty())
            throw std::invalid_argument("--seeds needs seeds such as 1-8 or 1,4,9, not '" + text + "'");
        // A dash in front is a minus sign: out of range, as for --seed.
        const size_t dash = item.find('-', 1);
        // Without a dash substr(0, npos) is the whole item. "1-8" gives 1 and 8; in "3--1" the
        // second part is "-1", which ParseNumber turns away as out of range.
        const uint32_t first = ParseNumber("--seeds", item.substr(0, dash), LaunchOptions::kSeed);
        const uint32_t last = dash == std::string::npos
                                  ? first
                                  : ParseNumber("--seeds", item.substr(dash + 1), LaunchOptions::kSeed);
        // Has to come before the count below: with last < first the unsigned subtraction would
        // wrap to a huge number.
        if (last < first) throw std::invalid_argument("--seeds range '" + item + "' runs backwards");
        // last - first is one less than the number of seeds, hence >=. With room for 8 more, "1-8"
        // gives 7 >= 8 and passes; with room for 7 it throws. Testing before the loop keeps a huge
        // range from filling memory, and keeps seeds.size() at or below kMaxCareers, so the
        // right-hand side cannot wrap.
        if (last - first >= LaunchOptions::kMaxCareers - seeds.size())
            throw std::invalid_argument("--seeds names more than " + Shown(LaunchOptions::kMaxCareers) +
                                        " careers");
        // The counter is wider than a seed: if last were 4294967295, a 32-bit one would wrap to 0
        // and the loop would not end.
        for (uint64_t seed = first; seed <= last; ++seed)
            seeds.push_back(static_cast<uint32_t>(seed));
    }
    // Sorting puts equal seeds side by side, which adjacent_find relies on: "4,1-4" becomes
    // 1,2,3,4,4 and is refused for seed 4.
    std::sort(seeds.begin(), seeds.end());
    // Two careers of one seed would share a save.
    if (const auto twice = std::adjacent_find(seeds.begin(), seeds.end()); twice != seeds.end())
        throw std::invalid_argument("--seeds names seed " + Shown(*twice) + " twice");
    return seeds;
}

}  // namespace

// Help starts with this text, so a new option needs a place here, a paragraph in Help and a branch
// in Parse.
std::string LaunchOptions::Usage() {
    return "usage: splashway [--headless] [--mode race|park] [--autoplay] [--races N] [--park-report S]\n"
           "                 [--seconds N] [--seed N] [--fixed-dt SECONDS]\n"
           "                 [--data-dir DIR] [--log-level info|warning|error] [--ads KEY=VALUE,...]\n"
           "                 [--screenshot FILE] [--frames N] [--screenshot-at MOMENT] [--layout FILE]\n"
           "                 [--size WxH] [--profile] [--bot skilled|casual|idle]\n"
           "                 [--report DIR] [--record FILE] [--replay FILE] [--debug] [--popup NAME]\n"
           "                 [--clock-step HOURS] [--seeds LIST] [--jobs N] [--help] [--version]";
}

// Defaults and ranges are written out as plain text, not taken from the option constants: changing
// a constant means changing its line here as well.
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
           "  --seeds LIST        race careers, one a seed (1-8 or 1,4,9), each --races long from a new\n"
           "                      save in DATA_DIR/seed-S and a fixed game clock, headless, played by the\n"
           "                      --bot; each career's lines start with seed=S, careers in seed order; with\n"
           "                      --report one races.csv, its last column the seed\n"
           "  --jobs N            play the --seeds careers N at a time on threads, 1 to 64 (default 1)\n"
           "  --help, --version   print this text or the version and exit\n";
}

// Reading starts at args[0], so the program's own name must not be in the list; it would be
// refused as an unknown option. A single-valued option given twice keeps its last value, and the
// first fault found throws.
LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    // These flags remember that an option was given at all, which its value cannot tell: "--seed
    // 1" leaves the same seed as the default.
    bool sized = false;
    bool seedGiven = false, jobsGiven = false;
    std::optional<std::string> popup;  // named for the mode, which may come later
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop's own step then passes it; call it once per option.
        // arg stays bound to the option's name for the messages. Whatever comes next is taken,
        // even if it looks like an option: "--data-dir --headless" names a folder "--headless".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--mode") {
            o.mode = ParseChoice(arg, value(), kGameModeNames);
        } else if (arg == "--park-report") {
            o.parkReport = ParseNumber(arg, value(), kParkReport);
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, and the closing checks still run, so "--help --jobs 4"
            // throws instead of returning with help set.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--data-dir") {
            o.dataDir = value();
            if (o.dataDir->empty()) throw std::invalid_argument("--data-dir needs a folder");
        } else if (arg == "--seed") {
            o.seed = ParseNumber(arg, value(), kSeed);
            seedGiven = true;
        } else if (arg == "--fixed-dt") {
            o.fixedDt = ParseNumber(arg, value(), kFixedDt);
        } else if (arg == "--seconds") {
            o.seconds = ParseNumber(arg, value(), kSeconds);
            // ParseNumber counts its bounds as allowed, so zero needs a refusal of its own here.
            if (!(*o.seconds > 0.0)) throw std::invalid_argument("--seconds must be a positive number");
        } else if (arg == "--screenshot") {
            o.screenshot = value();
            if (o.screenshot->empty()) throw std::invalid_argument("--screenshot needs a file name");
        } else if (arg == "--frames") {
            o.frames = ParseNumber(arg, value(), kFrames);
        } else if (arg == "--screenshot-at") {
            // Split as in ParseSeeds, with a comma added for the last item. An empty item matches
            // no moment and is refused. Moments keep their order, and a second --screenshot-at
            // adds to the list instead of replacing it.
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
            // Splits at the first x: "540x960" gives 540 and 960. "540x960x2" leaves "960x2" and
            // "x960" leaves an empty width; ParseNumber refuses both.
            const size_t x = text.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size needs WIDTHxHEIGHT, not '" + text + "'");
            sized = true;
            o.width = ParseNumber(arg, text.substr(0, x), kWindowSide);
            o.height = ParseNumber(arg, text.substr(x + 1), kWindowSide);
        } else if (arg == "--profile") {
            o.profile = true;
        } else if (arg == "--races") {
            o.races = ParseNumber(arg, value(), kRaces);
        } else if (arg == "--clock-step") {
            o.clockStepHours = ParseNumber(arg, value(), kClockStepHours);
        } else if (arg == "--log-level") {
            o.logLevel = ParseChoice(arg, value(), engine::kLogLevelNames);
        } else if (arg == "--debug") {
            o.debug = true;
        } else if (arg == "--popup") {
            popup = value();
        } else if (arg == "--ads") {
            // The text is kept beside its parsed form; a recording's header has a field for
            // exactly this text.
            o.adsText = value();
            o.ads = ads::AdSimulationOverride::Parse(o.adsText);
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
        } else if (arg == "--seeds") {
            o.seeds = ParseSeeds(value());
        } else if (arg == "--jobs") {
            o.jobs = ParseNumber(arg, value(), kJobs);
            jobsGiven = true;
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    // The mode is final only now, so "--popup Castle --mode park" works in either order. The mode
    // picks the table, and just one of parkPopup and popup gets set.
    if (popup && o.mode == GameMode::Park)
        o.parkPopup = ParseChoice("--popup", *popup, kParkPopupNames);
    else if (popup)
        o.popup = ParsePopup(*popup);
    if (jobsGiven && o.seeds.empty()) throw std::invalid_argument("--jobs needs --seeds");
    // The first entry of the list spells out std::pair to fix the element type for the bare braces
    // after it. Entries are tried in order, so with several clashes the message names the first.
    if (!o.seeds.empty()) {
        // Each career has its own seed, its own clock and its own bot: these would be one for all.
        for (const auto& [given, name] : {std::pair{seedGiven, "--seed"},
                                          {o.recordFile.has_value(), "--record"},
                                          {o.replayFile.has_value(), "--replay"},
                                          {o.mode == GameMode::Park, "--mode park"}})
            if (given) throw std::invalid_argument(std::string("--seeds goes without ") + name);
        if (!o.races) throw std::invalid_argument("--seeds needs --races: how long each career is");
        // Set before the checks below on purpose. A window option beside --seeds, such as --size,
        // is then refused by the headless check, and the --races check finds its --autoplay.
        o.headless = o.autoplay = true;
    }
    // Comes ahead of the headless check, so "--headless --layout FILE" is told about the missing
    // --screenshot first.
    if ((!o.screenshotAt.empty() || o.layoutDump) && !o.screenshot)
        throw std::invalid_argument("--screenshot-at and --layout need --screenshot");
    // A headless run draws nothing: these would be ignored and a run with --frames would never end.
    if (o.headless)
        for (const auto& [given, name] : {std::pair{o.screenshot.has_value(), "--screenshot"},
                                          {o.frames.has_value(), "--frames"},
                                          {!o.screenshotAt.empty(), "--screenshot-at"},
                                          {o.layoutDump.has_value(), "--layout"},
                                          {sized, "--size"}})
            if (given)
                throw std::invalid_argument(std::string(name) +
                                            " needs the window: it goes without --headless");
    // Headless, nobody but the bot presses start: such a run would never end.
    if (o.headless && o.races && !o.autoplay && !o.replayFile)
        throw std::invalid_argument("--races needs --autoplay in a headless run");
    if (o.replayFile && (o.autoplay || o.recordFile))
        throw std::invalid_argument("--replay plays recorded input: it goes without --autoplay and --record");
    return o;
}
