// Any command line (arguments split at new lines): it is accepted with every
// value in its range, or refused with a reason; never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game/LaunchOptions.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Starts with one empty argument so that back() has something to append to. Empty input is
    // thus one empty argument, and two new lines in a row leave an empty argument between their
    // neighbours.
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    LaunchOptions o;
    try {
        o = LaunchOptions::Parse(args);
    } catch (const std::invalid_argument& e) {
        // A refusal ends the input here: the assignment to o never happened, so the checks below
        // would say nothing about these arguments.
        FuzzCheck(*e.what() != '\0', "a refusal without a reason");
        return 0;
    }
    // The parser's own table: what it accepts is what it promises.
    FuzzCheck(LaunchOptions::kFixedDt.Holds(o.fixedDt), "--fixed-dt out of its range");
    // An optional left unset was not given and has no range to keep. Seconds get a second test, so
    // zero fails whatever the table allows.
    if (o.seconds)
        FuzzCheck(LaunchOptions::kSeconds.Holds(*o.seconds) && *o.seconds > 0.0,
                  "--seconds out of its range");
    if (o.races) FuzzCheck(LaunchOptions::kRaces.Holds(*o.races), "--races out of its range");
    if (o.frames) FuzzCheck(LaunchOptions::kFrames.Holds(*o.frames), "--frames out of its range");
    if (o.parkReport)
        FuzzCheck(LaunchOptions::kParkReport.Holds(*o.parkReport), "--park-report out of range");
    if (o.clockStepHours)
        FuzzCheck(LaunchOptions::kClockStepHours.Holds(*o.clockStepHours), "--clock-step out of its range");
    FuzzCheck(LaunchOptions::kWindowSide.Holds(o.width) && LaunchOptions::kWindowSide.Holds(o.height),
              "--size out of its range");
    // Either a screenshot or a frame count is enough to clash with headless.
    FuzzCheck(!(o.headless && (o.screenshot || o.frames)), "a headless run with window options");
    if (o.ads.adLength)
        FuzzCheck(*o.ads.adLength > 0.0f && *o.ads.adLength <= 60.0f, "--ads length out of range");
    if (o.ads.latency)
        FuzzCheck(*o.ads.latency >= 0.0f && *o.ads.latency <= 60.0f, "--ads latency out of range");
    // The list holds pointers to optionals: *share asks whether a value was given, **share is the
    // value. NaN fails both comparisons.
    for (const auto* share : {&o.ads.fillRate, &o.ads.showFailureRate, &o.ads.earlyCloseRate})
        if (*share) FuzzCheck(**share >= 0.0f && **share <= 1.0f, "an --ads share out of range");
    // A counted run in a window passes without autoplay, and so does a headless run with no count;
    // only the two together call for it.
    FuzzCheck(!(o.headless && o.races && !o.autoplay), "a headless counted run without the bot");
    return 0;
}
