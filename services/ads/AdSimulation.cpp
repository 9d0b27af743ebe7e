/*
 * Reads, checks and overrides the numbers that steer the simulated services, and decides which
 * trials a share picks. Data file values start from the struct defaults and are checked as they
 * are read; the command-line text is parsed into optional fields, stored per engine context and
 * later laid over the file's values by Apply. ShareCounter then turns a share such as the fill
 * rate into a repeatable pattern of hits.
 */
#include "services/ads/AdSimulation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/storage/DataReader.h"

namespace ads {

namespace {

float ReadShare(const engine::DataReader& reader, const std::string& key, float fallback) {
    const float value = reader.FloatOr(key, fallback);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(value >= 0.0f && value <= 1.0f)) reader.Fail(key, "must be between 0 and 1");
    return value;
}

// An ad, or the wait for one, longer than a minute stalls the game for good.
constexpr float kMaxSeconds = 60.0f;

// Latencies may be 0, which answers on the next pump, but an ad's length and the banner retry must
// be above 0.
float ReadSeconds(const engine::DataReader& reader, const std::string& key, float fallback, bool allowZero) {
    const float value = reader.FloatOr(key, fallback, 0.0f, kMaxSeconds);
    if (!allowZero && value <= 0.0f) reader.Fail(key, "must be more than 0 seconds, up to 60");
    return value;
}

float ParseValue(std::string_view key, std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "2x" is caught by ptr falling
    // short of the end. It also accepts "inf" and "nan", which the finite check turns away; the
    // range checks in the callers rely on that.
    if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(value))
        throw std::invalid_argument("--ads " + std::string(key) + " needs a number, not '" +
                                    std::string(text) + "'");
    return value;
}

float ParseShare(std::string_view key, std::string_view text) {
    const float value = ParseValue(key, text);
    if (value < 0.0f || value > 1.0f)
        throw std::invalid_argument("--ads " + std::string(key) + " is out of range: from 0 to 1");
    return value;
}

// The run's --ads change, one per engine context.
struct RunOverride {
    AdSimulationOverride change;
};

AdSimulationOverride& ProcessOverride() {
    return engine::Current<RunOverride>().change;
}

}  // namespace

AdSimulation AdSimulation::Read(const engine::DataReader& reader) {
    AdSimulation s;
    s.fillRate = ReadShare(reader, "fillRate", s.fillRate);
    s.latency = ReadSeconds(reader, "latency", s.latency, true);
    s.showFailureRate = ReadShare(reader, "showFailureRate", s.showFailureRate);
    s.earlyCloseRate = ReadShare(reader, "earlyCloseRate", s.earlyCloseRate);
    s.adLength = ReadSeconds(reader, "adLength", s.adLength, false);
    s.bannerRetry = ReadSeconds(reader, "bannerRetry", s.bannerRetry, false);
    // Without the key the default of 2500 stays.
    if (reader.Has("paidMicros")) {
        s.paidMicros = reader.Int64("paidMicros");
        if (s.paidMicros < 0) reader.Fail("paidMicros", "must be 0 or more");
    }
    s.currencyCode = reader.StringOr("currencyCode", s.currencyCode);
    if (s.currencyCode.size() != 3) reader.Fail("currencyCode", "must be a three-letter currency code");
    reader.WarnUnread();
    return s;
}

// Copies only the fields the override has set, so "fill=0" leaves latency as the file gave it. The
// banner retry, paid value and currency have no override.
void AdSimulation::Apply(const AdSimulationOverride& change) {
    if (change.fillRate) fillRate = *change.fillRate;
    if (change.latency) latency = *change.latency;
    if (change.showFailureRate) showFailureRate = *change.showFailureRate;
    if (change.earlyCloseRate) earlyCloseRate = *change.earlyCloseRate;
    if (change.adLength) adLength = *change.adLength;
}

ConsentSimulation ConsentSimulation::Read(const engine::DataReader& reader) {
    ConsentSimulation c;
    c.latency = ReadSeconds(reader, "latency", c.latency, true);
    c.updateFails = reader.BoolOr("updateFails", c.updateFails);
    c.formRequired = reader.BoolOr("formRequired", c.formRequired);
    c.formFails = reader.BoolOr("formFails", c.formFails);
    c.canRequestAds = reader.BoolOr("canRequestAds", c.canRequestAds);
    reader.WarnUnread();
    return c;
}

AdSimulationOverride AdSimulationOverride::Parse(std::string_view text) {
    AdSimulationOverride o;
    if (text.empty()) throw std::invalid_argument("--ads needs settings such as fill=0,latency=2");
    size_t start = 0;
    // The bound includes the end of the text so that a trailing comma yields one last empty item,
    // which is refused for having no equals sign. For "fill=0,latency=2", 16 characters long, the
    // first comma is at 6 and start moves to 7; the second item runs to 16, start becomes 17 and
    // the loop ends.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        // Splits at the first equals sign; a second one stays in the value and fails the number
        // check.
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            throw std::invalid_argument("--ads settings are key=value pairs separated by commas, not '" +
                                        std::string(item) + "'");
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        // A key given twice keeps its last value.
        if (key == "fill") {
            o.fillRate = ParseShare(key, value);
        } else if (key == "latency") {
            o.latency = ParseValue(key, value);
            if (*o.latency < 0.0f || *o.latency > kMaxSeconds)
                throw std::invalid_argument("--ads latency is out of range: from 0 to 60 seconds");
        } else if (key == "showfail") {
            o.showFailureRate = ParseShare(key, value);
        } else if (key == "close") {
            o.earlyCloseRate = ParseShare(key, value);
        } else if (key == "length") {
            o.adLength = ParseValue(key, value);
            if (!(*o.adLength > 0.0f) || *o.adLength > kMaxSeconds)
                throw std::invalid_argument("--ads length is out of range: more than 0, up to 60 seconds");
        } else {
            throw std::invalid_argument("--ads knows " + std::string(Keys()) + ", not '" + std::string(key) +
                                        "'");
        }
        start = comma + 1;
    }
    return o;
}

// Replaces the stored change as a whole instead of merging into it. Services copy their settings
// when they are built, so those that already exist are not affected.
void AdSimulationOverride::SetForProcess(const AdSimulationOverride& change) {
    ProcessOverride() = change;
}

const AdSimulationOverride& AdSimulationOverride::ForProcess() {
    return ProcessOverride();
}

void AdSimulationOverride::ClearForProcess() {
    ProcessOverride() = {};
}

bool ShareCounter::Next(float share) {
    // Small slack so shares like 0.1 pick trial 10 despite binary rounding.
    constexpr double kSlack = 1e-6;
    // Both totals use the share of this call, so a share changed between calls cannot cause a
    // burst of picks to catch up.
    const double before = std::floor(static_cast<double>(trials_) * share + kSlack);
    ++trials_;
    const double after = std::floor(static_cast<double>(trials_) * share + kSlack);
    return after > before;
}

}  // namespace ads
