#pragma once

#include <cstdint>
#include <map>

// One row of the park's fixed experience table.
struct LevelExpClass {
    int32_t lv = 0;
    float upgrade_exp = 0.0f;  // experience needed to go from this level to the next
    float bonus = 0.0f;

    float Bonus() const { return bonus; }

    // Player levels 0 to 121; built on first use and never changed.
    static const std::map<int32_t, LevelExpClass>& TotalLevelTable();
};
