/*
 * Pins down how LaunchOptions::Parse turns an argument list into options and how it refuses one.
 * Accepted lists are checked field by field; refused ones must throw std::invalid_argument, whose
 * text the tests compare through Refusal. Besides single values, the tests cover rules between
 * options: some need another one, some exclude each other, and the order of the arguments must not
 * change the outcome. The expected messages are part of the contract, so rewording one in the
 * parser means changing it here too.
 */
#include <gtest/gtest.h>

#include "app/game/LaunchOptions.h"

namespace {

// What Parse says when it refuses the arguments; empty when it takes them.
std::string Refusal(const std::vector<std::string>& args) {
    // Only std::invalid_argument is caught. A std::out_of_range leaking from a number conversion
    // is not derived from it, so it would escape and fail the test.
    try {
        LaunchOptions::Parse(args);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

TEST(LaunchOptions, ReadsEveryOption) {
    const auto o =
        LaunchOptions::Parse({"--headless", "--autoplay", "--races", "3", "--seconds", "12.5", "--seed", "42",
                              "--fixed-dt", "0.02", "--data-dir", "/tmp/x", "--log-level", "warning"});
    EXPECT_TRUE(o.headless && o.autoplay);
    EXPECT_EQ(*o.races, 3);
    EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
    EXPECT_EQ(*o.dataDir, "/tmp/x");
    EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
    const auto window = LaunchOptions::Parse({"--size", "1080x1920"});
    EXPECT_EQ(window.width, 1080);
    EXPECT_EQ(window.height, 1920);
    // The --screenshot-at list is split at its commas and keeps its order. Both it and --layout
    // are given together with --screenshot here, as each is refused alone.
    const auto shot = LaunchOptions::Parse({"--screenshot", "a.png", "--screenshot-at", "jump,score",
                                            "--layout", "a.layout", "--frames", "900"});
    EXPECT_EQ(shot.screenshotAt, (std::vector<std::string>{"jump", "score"}));
    EXPECT_EQ(*shot.layoutDump, "a.layout");
    // The first list named no mode, so this checks that the race is the default.
    EXPECT_EQ(o.mode, GameMode::Race);
    const auto park = LaunchOptions::Parse({"--mode", "park", "--park-report", "60"});
    EXPECT_EQ(park.mode, GameMode::Park);
    EXPECT_DOUBLE_EQ(*park.parkReport, 60.0);

    const auto tools = LaunchOptions::Parse(
        {"--headless", "--autoplay", "--bot", "casual", "--report", "out", "--record", "run.rec"});
    EXPECT_EQ(tools.bot, BotSkill::Casual);
    EXPECT_EQ(*tools.reportDir, "out");
    EXPECT_EQ(*tools.recordFile, "run.rec");
    // A replay may be combined with --races, though not with --autoplay or --record, which the
    // next test refuses.
    EXPECT_EQ(*LaunchOptions::Parse({"--headless", "--replay", "run.rec", "--races", "2"}).replayFile,
              "run.rec");
    EXPECT_DOUBLE_EQ(*LaunchOptions::Parse({"--clock-step", "8"}).clockStepHours, 8.0);
    // Without the option the value is absent, not zero, so the two can be told apart.
    EXPECT_FALSE(LaunchOptions::Parse({}).clockStepHours);

    const auto screens = LaunchOptions::Parse({"--debug", "--popup", "Skins"});
    EXPECT_TRUE(screens.debug);
    EXPECT_EQ(*screens.popup, PopupViewState::Skins);
    EXPECT_FALSE(LaunchOptions::Parse({}).debug);
    // In the park the names are the park's panels, whichever comes first of the mode and the popup.
    const auto parkPanel = LaunchOptions::Parse({"--popup", "DroneReward", "--mode", "park"});
    EXPECT_EQ(*parkPanel.parkPopup, ParkPopup::DroneReward);
    EXPECT_FALSE(parkPanel.popup);
}

TEST(LaunchOptions, RejectsBadInputWithAReason) {
    // Each row holds one reason for refusal: a missing or empty value, a malformed number, a value
    // out of range, an unknown word, or options that do not fit together. Skins is a good popup in
    // a race but not in the park, and None is refused although it is a PopupViewState.
    const std::vector<std::vector<std::string>> bad{
        {"--races"},
        {"--races", "0"},
        {"--races", "two"},
        {"--seconds", "-1"},
        {"--seed", "-3"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "1.5"},
        {"--log-level", "loud"},
        {"--data-dir", ""},
        {"--frobnicate"},
        {"--seconds", "inf"},
        {"--seconds", "5x"},
        {"--bot", "pro"},
        {"--report", ""},
        {"--replay", "r", "--autoplay"},
        {"--record", "a", "--replay", "b"},
        {"--screenshot", "a.png", "--screenshot-at", "lunch"},
        {"--screenshot", "a.png", "--screenshot-at", "jump,"},
        {"--screenshot-at", "jump"},
        {"--layout", "a.layout"},
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "540x"},
        {"--popup", "Shop"},
        {"--popup", "None"},
        {"--popup"},
        {"--mode", "park", "--popup", "Skins"},
        {"--popup", "Castle"},
        {"--mode", "boat"},
        {"--mode"},
        {"--park-report", "0"},
        {"--park-report", "nan"},
        {"--clock-step"},
        {"--clock-step", "0"},
        {"--clock-step", "-8"},
        {"--clock-step", "9000"},
        {"--clock-step", "eight"},
    };
    // Only the kind of exception is checked here; the tests below look at the wording.
    for (const auto& args : bad)
        EXPECT_THROW(LaunchOptions::Parse(args), std::invalid_argument) << args[0];
}

}  // namespace

namespace {

TEST(LaunchOptions, NumbersOutsideTheirRangeSaySo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Picks values that break different conversions: 4294967296 is 2^32, one more than 32 bits
    // hold, the 23-digit seed does not fit 64 bits either, and 1e60 is beyond a float. A
    // well-formed number outside the range gets the range message, even when negative, while 'x'
    // is told that a number is needed.
    const Case cases[] = {
        {{"--seed", "4294967296"}, "--seed is out of range: from 0 to 4294967295"},
        {{"--seed", "99999999999999999999999"}, "--seed is out of range"},
        {{"--fixed-dt", "1e-30"}, "--fixed-dt is out of range: from 0.001 to 1"},
        {{"--fixed-dt", "1e60"}, "--fixed-dt is out of range"},
        {{"--races", "3000000000"}, "--races is out of range"},
        {{"--seconds", "1e300"}, "--seconds is out of range"},
        {{"--ads", "length=1e30"}, "--ads length is out of range"},
        {{"--ads", "latency=1e30"}, "--ads latency is out of range"},
        {{"--ads", "fill=2"}, "--ads fill is out of range"},
        {{"--seed", "x"}, "--seed needs a number"},
        {{"--seed", "-1"}, "--seed is out of range: from 0 to 4294967295, not '-1'"},
        {{"--seed", "-99999999999999999999"}, "--seed is out of range"},
    };
    // Accepted arguments give an empty refusal, in which no message is found, so a missing refusal
    // fails here as well.
    for (const Case& c : cases)
        EXPECT_NE(Refusal(c.args).find(c.message), std::string::npos) << c.args[0] << ": " << Refusal(c.args);
    // The limits themselves are allowed: 4294967295 is the largest 32-bit seed and 0.001 the
    // shortest frame time.
    EXPECT_EQ(LaunchOptions::Parse({"--seed", "4294967295"}).seed, 4294967295u);
    EXPECT_FLOAT_EQ(LaunchOptions::Parse({"--fixed-dt", "0.001"}).fixedDt, 0.001f);
}

// Headless, nothing is drawn: a window's option would be dropped without a word, and a run told to
// stop after N drawn frames would never stop.
TEST(LaunchOptions, WindowOptionsAreRefusedInAHeadlessRun) {
    // --headless stands before the window option in some rows and after it in another, so the
    // check cannot depend on the order of reading.
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--frames", "10", "--headless"}, "--frames needs the window"},
        {{"--headless", "--screenshot", "a.png", "--screenshot-at", "jump"}, "--screenshot needs the window"},
        {{"--headless", "--size", "800x600"}, "--size needs the window: it goes without --headless"},
    };
    for (const auto& [args, message] : cases)
        EXPECT_NE(Refusal(args).find(message), std::string::npos) << args[1] << ": " << Refusal(args);
    // The same options without --headless are accepted, which shows that the combination is what
    // is refused.
    EXPECT_NO_THROW(LaunchOptions::Parse({"--screenshot", "a.png", "--frames", "10", "--size", "800x600"}));
}

TEST(LaunchOptions, AWordOutsideItsChoicesListsThem) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--mode", "boat"}, "--mode must be race or park, not 'boat'"},
        {{"--log-level", "loud"}, "--log-level must be info, warning or error, not 'loud'"},
        {{"--bot", "pro"}, "--bot must be skilled, casual or idle, not 'pro'"},
    };
    // Compares the whole message, unlike the searches above, so the list of choices and its order
    // are fixed too.
    for (const auto& [args, message] : cases)
        EXPECT_EQ(Refusal(args), message);
    EXPECT_EQ(LaunchOptions::Parse({"--log-level", "error"}).logLevel, engine::LogLevel::Error);
    EXPECT_EQ(LaunchOptions::Parse({"--bot", "idle"}).bot, BotSkill::Idle);
}

TEST(LaunchOptions, SeedsNameEachCareerOnceInSeedOrder) {
    // Ranges and single seeds may be mixed, and the result is sorted: 9,1,4 becomes 1,4,9. The
    // last row ends at the largest 32-bit value, where a 32-bit counter running while it is not
    // above the end would wrap to 0 and never stop.
    const std::pair<const char*, std::vector<uint32_t>> cases[] = {
        {"1-8", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1,4,9", {1, 4, 9}},
        {"9,1,4", {1, 4, 9}},
        {"7", {7}},
        {"0-2,10", {0, 1, 2, 10}},
        {"4294967294-4294967295", {4294967294u, 4294967295u}},
    };
    for (const auto& [list, seeds] : cases) {
        const auto o = LaunchOptions::Parse({"--races", "3", "--seeds", list});
        EXPECT_EQ(o.seeds, seeds) << list;
        // A career is the bot's, without a window.
        EXPECT_TRUE(o.headless && o.autoplay) << list;
        // Careers run one at a time unless --jobs says otherwise.
        EXPECT_EQ(o.jobs, 1);
    }
    EXPECT_EQ(LaunchOptions::Parse({"--seeds", "1-8", "--jobs", "8", "--races", "125"}).jobs, 8);
    // Exactly 1000 careers are still allowed; 1-1001 is refused in the next test.
    EXPECT_EQ(LaunchOptions::Parse({"--seeds", "1-1000", "--races", "1"}).seeds.size(), 1000u);
}

TEST(LaunchOptions, SeedsAndJobsRefuseWhatTheyCannotDo) {
    // A range is split at its first dash, so 1-2-3 complains about '2-3' and 1- about an empty
    // end, but a leading dash makes -3 a negative number. Duplicates count across items: 1-4
    // already holds the 3 that follows it. So does the limit: 1-500 has 500 seeds and 1000-1500
    // has 501, together 1001.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--seeds", "", "--races", "1"}, "--seeds needs seeds such as 1-8 or 1,4,9, not ''"},
        {{"--seeds", "1,,2", "--races", "1"}, "--seeds needs seeds such as 1-8 or 1,4,9, not '1,,2'"},
        {{"--seeds", "1,", "--races", "1"}, "--seeds needs seeds such as 1-8 or 1,4,9, not '1,'"},
        {{"--seeds", "x", "--races", "1"}, "--seeds needs a number, not 'x'"},
        {{"--seeds", "1-", "--races", "1"}, "--seeds needs a number, not ''"},
        {{"--seeds", "1-2-3", "--races", "1"}, "--seeds needs a number, not '2-3'"},
        {{"--seeds", "-3", "--races", "1"}, "--seeds is out of range: from 0 to 4294967295, not '-3'"},
        {{"--seeds", "1-4294967296", "--races", "1"}, "--seeds is out of range"},
        {{"--seeds", "8-1", "--races", "1"}, "--seeds range '8-1' runs backwards"},
        {{"--seeds", "1-4,3", "--races", "1"}, "--seeds names seed 3 twice"},
        {{"--seeds", "1-1001", "--races", "1"}, "--seeds names more than 1000 careers"},
        {{"--seeds", "0-4294967295", "--races", "1"}, "--seeds names more than 1000 careers"},
        {{"--seeds", "1-500,1000-1500", "--races", "1"}, "--seeds names more than 1000 careers"},
        {{"--seeds", "1-8"}, "--seeds needs --races"},
        {{"--seeds", "1-8", "--races", "2", "--seed", "3"}, "--seeds goes without --seed"},
        {{"--seed", "3", "--seeds", "1-8", "--races", "2"}, "--seeds goes without --seed"},
        {{"--seeds", "1-8", "--races", "2", "--record", "a.rec"}, "--seeds goes without --record"},
        {{"--seeds", "1-8", "--races", "2", "--replay", "a.rec"}, "--seeds goes without --replay"},
        {{"--mode", "park", "--seeds", "1-8", "--races", "2"}, "--seeds goes without --mode park"},
        {{"--jobs", "4", "--races", "2"}, "--jobs needs --seeds"},
        {{"--seeds", "1-8", "--races", "2", "--jobs", "0"}, "--jobs is out of range: from 1 to 64, not '0'"},
        {{"--seeds", "1-8", "--races", "2", "--jobs", "65"}, "--jobs is out of range: from 1 to 64"},
        {{"--seeds", "1-8", "--races", "2", "--jobs", "many"}, "--jobs needs a number, not 'many'"},
        {{"--seeds", "1-8", "--races", "2", "--screenshot", "a.png"}, "--screenshot needs the window"},
    };
    // Some rows give only the start of the message, so this searches for it instead of comparing
    // the whole text.
    for (const auto& [args, message] : cases)
        EXPECT_NE(Refusal(args).find(message), std::string::npos) << args[1] << ": " << Refusal(args);
}

}  // namespace
