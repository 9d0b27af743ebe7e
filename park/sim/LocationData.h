#pragma once

#include <cstdint>
#include <map>
#include <string>

// One opened location's progress. Field order is the order of the save record.
struct LocationData {
    int32_t locationNumber = 0;
    int32_t locationLevel = 1;
    uint64_t locationLevelProgress = 0;
    uint64_t softCurrency = 0;
    int32_t customerFrequencyLevel = 1;
    int32_t queueCapacityLevel = 1;
    int32_t lobbyCapacityLevel = 1;
    int32_t slidingPeriodLevel = 1;
    int32_t ticketLevel = 1;
    int32_t slidesLevel = 1;
    // Level of each ornament by its name; a missing key means level 0.
    std::map<std::string, int32_t> ornamentLevels;
    // Per-ornament levels of an earlier save layout, moved into ornamentLevels on load.
    int32_t baloonLevel = 0;
    int32_t iceCreamLevel = 0;
    int32_t vendingMachineLevel = 0;
    int32_t palmLevel = 0;
    int32_t barLevel = 0;
    int32_t buoyLevel = 0;
    int32_t chairLevel = 0;
    int32_t stonesLevel = 0;
    int32_t lighthouseLevel = 0;
    int32_t aquaGunLevel = 0;
    int32_t lifeGuardLevel = 0;

    static LocationData Opened(int32_t number) {
        LocationData data;
        data.locationNumber = number;
        return data;
    }

    friend bool operator==(const LocationData&, const LocationData&) = default;
};
