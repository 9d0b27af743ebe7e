/*
 * Turns the park's balance JSON into level and location tables in which a row's index is also its
 * level or location number. The first bad value ends the load with an exception, so a caller gets
 * either complete tables or none.
 */
#include "park/sim/GlobalSettings.h"

#include "engine/storage/DataReader.h"
#include "park/sim/BalanceReading.h"

GlobalSettings GlobalSettings::Load(const engine::DataReader& reader) {
    GlobalSettings settings;
    const auto levels = reader.Array("levels");
    // The row checks below would accept an empty list without running once, so emptiness is tested
    // separately here and again for locations.
    if (levels.empty()) reader.Fail("levels", "must hold at least one row");
    for (size_t i = 0; i < levels.size(); ++i) {
        const engine::DataReader& row = levels[i];
        LevelParameters level;
        level.level = row.Int("level", 0, 1000000);
        // Rows are looked up by level: a gap or a repeat would leave a level without its row.
        if (level.level != static_cast<int32_t>(i)) row.Fail("level", "must be " + std::to_string(i));
        level.upgradeProfit = BalanceReading::Unsigned(row, "upgradeProfit");
        level.pointsToLevelUp = BalanceReading::Unsigned(row, "pointsToLevelUp", 1);
        row.WarnUnread();
        settings.levels.push_back(level);
    }
    const auto locations = reader.Array("locations");
    if (locations.empty()) reader.Fail("locations", "must hold at least one location");
    for (size_t i = 0; i < locations.size(); ++i) {
        const engine::DataReader& row = locations[i];
        LocationParameters location;
        location.number = row.Int("number", 0, 1000);
        // The progress list is indexed by location number and locations open in order.
        if (location.number != static_cast<int32_t>(i)) row.Fail("number", "must be " + std::to_string(i));
        location.unlocksAtLevel = row.Int("unlocksAtLevel", 0, 1000000);
        // The previous location is already stored when i is above 0, so back() is safe to read.
        // Unlock levels may repeat but not drop: 0, 5, 5 loads, while 0, 5, 3 fails on the third
        // row.
        const int32_t earliest = i == 0 ? 0 : settings.locations.back().unlocksAtLevel;
        if (i == 0 && location.unlocksAtLevel != 0)
            row.Fail("unlocksAtLevel", "must be 0 for the first location");
        if (location.unlocksAtLevel < earliest)
            row.Fail("unlocksAtLevel", "must not be below the previous location's");
        row.WarnUnread();
        settings.locations.push_back(location);
    }
    reader.WarnUnread();
    return settings;
}

GlobalSettings GlobalSettings::LoadFile(const std::string& relativePath) {
    return Load(engine::DataReader::Open(relativePath));
}
