/*
 * Turns a location's JSON balance into a LocationSettings and answers lookups in it by level or
 * ornament name. LoadFile opens the file and passes it to Load, which fills the plain numbers
 * through ReadQueue and the lists through ReadLevels and ReadOrnament. Values are checked as they
 * are read, and the first bad one ends the load with an exception, so a half-filled result never
 * reaches the caller. The lookups return pointers into the settings' own vectors, or null when
 * nothing matches, so a pointer must not outlive the settings or a change to the searched list.
 */
#include "park/sim/LocationSettings.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/storage/DataReader.h"
#include "park/sim/BalanceMath.h"
#include "park/sim/BalanceReading.h"

namespace {

// Searches by the stored level, not by index, because ornament rows start at 0 and the other lists
// at 1. A level past the last row gives null, which callers must expect.
template <class Row>
const Row* FirstRow(const std::vector<Row>& rows, int32_t level) {
    auto it = std::find_if(rows.begin(), rows.end(), [level](const Row& r) { return r.level == level; });
    return it == rows.end() ? nullptr : &*it;
}

// Builds one list with consecutive levels starting at `first`. The level is set here from the
// row's position, so readRow can leave it at 0: with first = 1, the third row (i = 2) becomes
// level 3.
template <class Row, class ReadRow>
std::vector<Row> ReadLevels(const engine::DataReader& reader, const std::string& key, int32_t first,
                            ReadRow readRow) {
    const auto rows = reader.Array(key);
    if (rows.empty()) reader.Fail(key, "must hold at least one row");
    std::vector<Row> result;
    for (size_t i = 0; i < rows.size(); ++i) {
        BalanceReading::CheckLevel(rows[i], i, first);
        Row row = readRow(rows[i]);
        row.level = first + static_cast<int32_t>(i);
        // Comes after readRow, which has asked for the row's keys by then.
        rows[i].WarnUnread();
        result.push_back(std::move(row));
    }
    return result;
}

// Upgrade prices are 32-bit sums; every level that can be bought must fit.
void CheckPrices(const engine::DataReader& reader, const std::string& key, int32_t initial, int32_t increment,
                 int32_t maxLevel) {
    // Counted in 64 bits so that a price beyond the 32-bit limit is seen instead of wrapping.
    // Since Fail throws at the first such price, the product never grows far enough to overflow 64
    // bits either.
    for (int64_t level = 0; level < maxLevel; ++level) {
        // The increment is multiplied by the level up to 9 and by its square from 10 on. With
        // initial 100 and increment 10, level 9 costs 100 + 9 * 10 = 190, but level 10 costs 100 +
        // 10 * 10 * 10 = 1100.
        const int64_t k = level <= 9 ? 1 : level;
        const int64_t price = initial + level * k * increment;
        if (price > std::numeric_limits<int32_t>::max())
            reader.Fail(key, "makes the price of level " + std::to_string(level) + " too large");
    }
}

// Reads the line, lobby and arrival settings. Each CheckPrices call must follow the reads of its
// initial price, increment and maximum level, as it works from the values already stored in `s`.
void ReadQueue(const engine::DataReader& r, LocationSettings& s) {
    s.queueInitialCapacity = BalanceReading::IntAtLeast(r, "queueInitialCapacity", 1);
    s.queueCapacityIncrement = BalanceReading::IntAtLeast(r, "queueCapacityIncrement", 0);
    s.queueMaxLevel = BalanceReading::IntAtLeast(r, "queueMaxLevel", 1);
    s.queueInitialPrice = BalanceReading::IntAtLeast(r, "queueInitialPrice", 0);
    s.queuePriceIncrement = BalanceReading::IntAtLeast(r, "queuePriceIncrement", 0);
    CheckPrices(r, "queuePriceIncrement", s.queueInitialPrice, s.queuePriceIncrement, s.queueMaxLevel);
    s.lobbyInitialCapacity = BalanceReading::IntAtLeast(r, "lobbyInitialCapacity", 1);
    s.lobbyCapacityIncrement = BalanceReading::IntAtLeast(r, "lobbyCapacityIncrement", 0);
    s.lobbyMaxLevel = BalanceReading::IntAtLeast(r, "lobbyMaxLevel", 1);
    s.lobbyInitialPrice = BalanceReading::IntAtLeast(r, "lobbyInitialPrice", 0);
    s.lobbyPriceIncrement = BalanceReading::IntAtLeast(r, "lobbyPriceIncrement", 0);
    CheckPrices(r, "lobbyPriceIncrement", s.lobbyInitialPrice, s.lobbyPriceIncrement, s.lobbyMaxLevel);
    s.customerFrequencyInitial = BalanceReading::PositiveFloat(r, "customerFrequencyInitial");
    s.customerFrequencyDecrement = r.Float("customerFrequencyDecrement", 0.0f, 100.0f);
    // Needed before the check below, which works out the period at this level. The negated
    // comparison there also refuses a NaN, which a plain `<= 0` would let through.
    s.customerFrequencyMaxLevel = BalanceReading::IntAtLeast(r, "customerFrequencyMaxLevel", 1);
    // Visitors must keep arriving at every level that can be reached.
    if (!(BalanceMath::CalculateCustomerFrequency(s, s.customerFrequencyMaxLevel) > 0.0f) ||
        s.customerFrequencyDecrement < 0.0f)
        r.Fail("customerFrequencyDecrement", "must leave a positive arrival period up to the maximum level");
    s.frequencyInitialPrice = BalanceReading::IntAtLeast(r, "frequencyInitialPrice", 0);
    s.frequencyPriceIncrement = BalanceReading::IntAtLeast(r, "frequencyPriceIncrement", 0);
    CheckPrices(r, "frequencyPriceIncrement", s.frequencyInitialPrice, s.frequencyPriceIncrement,
                s.customerFrequencyMaxLevel);
}

// Reads one ornament with its level rows; the name must not be empty because it is the key under
// which progress is saved.
Ornament ReadOrnament(const engine::DataReader& r) {
    Ornament ornament;
    ornament.ornamentDisplayName = r.String("ornamentDisplayName");
    ornament.ornamentName = r.String("ornamentName");
    if (ornament.ornamentName.empty()) r.Fail("ornamentName", "must not be empty");
    ornament.activeSprite = r.String("activeSprite");
    ornament.inActiveSprite = r.String("inActiveSprite");
    // Starts at 0, since an ornament missing from the saved levels counts as level 0 and needs a
    // row for its first price and unlock level.
    ornament.levels = ReadLevels<OrnamentLevelParameters>(r, "levels", 0, [](const engine::DataReader& row) {
        OrnamentLevelParameters p;
        p.nextLevelPrice = BalanceReading::Unsigned(row, "nextLevelPrice");
        p.unlocksAtLevel = BalanceReading::IntAtLeast(row, "unlocksAtLevel", 0);
        p.description = row.String("description");
        return p;
    });
    r.WarnUnread();
    return ornament;
}

}  // namespace

const SpeedParameters* LocationSettings::SpeedRow(int32_t level) const {
    return FirstRow(speedLevels, level);
}
const TicketParameters* LocationSettings::TicketRow(int32_t level) const {
    return FirstRow(ticketLevels, level);
}
const SlidesParameters* LocationSettings::SlidesRow(int32_t level) const {
    return FirstRow(slidesLevels, level);
}

// The name must match exactly, including case. Load refuses duplicates, so in loaded settings
// there is at most one match.
const Ornament* LocationSettings::FindOrnament(const std::string& ornamentName) const {
    auto it = std::find_if(ornaments.begin(), ornaments.end(),
                           [&](const Ornament& o) { return o.ornamentName == ornamentName; });
    return it == ornaments.end() ? nullptr : &*it;
}

const OrnamentLevelParameters* LocationSettings::OrnamentRow(const Ornament& ornament, int32_t level) {
    return FirstRow(ornament.levels, level);
}

// Reads and checks the whole balance from an open reader. The location number is compared first,
// so a file stored under the wrong number is refused before anything else is read.
LocationSettings LocationSettings::Load(const engine::DataReader& r, int32_t expectedNumber) {
    LocationSettings s;
    s.locationNumber = r.Int("locationNumber", 0, 1000);
    if (s.locationNumber != expectedNumber)
        r.Fail("locationNumber", "must be " + std::to_string(expectedNumber));
    s.multiplier = BalanceReading::IntAtLeast(r, "multiplier", 1);
    ReadQueue(r, s);
    s.speedLevels = ReadLevels<SpeedParameters>(r, "speedLevels", 1, [](const engine::DataReader& row) {
        // The leading 0 is the level, which ReadLevels overwrites.
        return SpeedParameters{0, BalanceReading::Unsigned(row, "nextLevelPrice"),
                               BalanceReading::PositiveFloat(row, "speedFactor")};
    });
    s.ticketLevels = ReadLevels<TicketParameters>(r, "ticketLevels", 1, [](const engine::DataReader& row) {
        return TicketParameters{0, BalanceReading::Unsigned(row, "nextLevelPrice"),
                                BalanceReading::IntAtLeast(row, "ticketIncome", 0)};
    });
    s.slidesLevels = ReadLevels<SlidesParameters>(r, "slidesLevels", 1, [](const engine::DataReader& row) {
        SlidesParameters p;
        p.nextLevelPrice = BalanceReading::Unsigned(row, "nextLevelPrice");
        p.slidePackLevel = BalanceReading::IntAtLeast(row, "slidePackLevel", 0);
        const std::vector<int> riders = row.Ints("customersPerSlide");
        // Must precede the loop, which writes into a fixed array of three and would run past its
        // end on a longer list.
        if (riders.size() != p.customersPerSlide.size()) row.Fail("customersPerSlide", "must hold 3 numbers");
        for (size_t j = 0; j < riders.size(); ++j) {
            if (riders[j] < 0) row.Fail("customersPerSlide", "must not be negative");
            p.customersPerSlide[j] = riders[j];
        }
        return p;
    });
    std::set<std::string> names;
    for (const engine::DataReader& row : r.Array("ornaments")) {
        Ornament ornament = ReadOrnament(row);
        // FindOrnament returns the first match, so a second ornament of the same name could never
        // be found, and both would share one saved level. The name is inserted before the move
        // below empties it.
        if (!names.insert(ornament.ornamentName).second) row.Fail("ornamentName", "is used twice");
        s.ornaments.push_back(std::move(ornament));
    }
    r.WarnUnread();
    return s;
}

// Number 3 opens park/Location3.json, and the same 3 is then required as the locationNumber
// inside.
LocationSettings LocationSettings::LoadFile(int32_t number) {
    return Load(engine::DataReader::Open("park/Location" + std::to_string(number) + ".json"), number);
}
