#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DateTime.h"
#include "park/sim/LocationData.h"

// The park's progress record. Field order is the order of the save record.
struct PlayerData {
    // Player level and progress of an earlier save layout; read only by the load-time upgrade.
    int32_t level = 0;
    uint64_t levelProgress = 0;
    engine::DateTime lastDate;
    int32_t currentLocation = 0;
    // Entry n is location n: locations open in increasing number.
    std::vector<LocationData> locationProgressList;
    bool sfxOn = true;
    bool vibrationOn = true;
    bool notificationsOn = true;

    void AddLocationProgress(int32_t number) { locationProgressList.push_back(LocationData::Opened(number)); }

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
