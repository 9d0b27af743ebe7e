#include "park/sim/SaveMigration.h"

#include <utility>

void SaveMigration::UpgradeEarlierLayout(PlayerData& data) {
    UpgradePlayerLevel(data);
    for (LocationData& location : data.locationProgressList)
        UpgradeOrnaments(location);
}

void SaveMigration::UpgradePlayerLevel(PlayerData& data) {
    if (data.level <= 0) return;
    // An earlier layout always had the first location; a record without one
    // gets it here rather than losing the level.
    if (data.locationProgressList.empty()) data.AddLocationProgress(0);
    LocationData& first = data.locationProgressList.front();
    first.locationLevel = data.level;
    first.locationLevelProgress = data.levelProgress;
    data.level = 0;
    data.levelProgress = 0;
}

void SaveMigration::UpgradeOrnaments(LocationData& location) {
    // baloonLevel and vendingMachineLevel have no ornament of their own and stay as they are.
    const std::pair<int32_t LocationData::*, const char*> legacy[] = {
        {&LocationData::iceCreamLevel, "IceCream"},
        {&LocationData::palmLevel, "Palm"},
        {&LocationData::barLevel, "Bar"},
        {&LocationData::buoyLevel, "Buoys"},
        {&LocationData::chairLevel, "Chairs"},
        {&LocationData::stonesLevel, "Stones"},
        {&LocationData::lighthouseLevel, "Lighthouse"},
        {&LocationData::aquaGunLevel, "Aquaguns"},
        {&LocationData::lifeGuardLevel, "Lifeguards"},
    };
    for (const auto& [field, key] : legacy) {
        int32_t& value = location.*field;
        if (value > 0) location.ornamentLevels[key] = value;
        value = 0;
    }
}
