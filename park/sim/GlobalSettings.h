#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

// One player level of the park: the level-up panel's base reward, and the
// location progress points that lead out of the same location level.
struct LevelParameters {
    int32_t level = 0;
    uint64_t upgradeProfit = 0;
    uint64_t pointsToLevelUp = 0;
};

struct LocationParameters {
    int32_t number = 0;
    int32_t unlocksAtLevel = 0;
};

// The park's balance that is the same for every location.
struct GlobalSettings {
    std::vector<LevelParameters> levels;
    std::vector<LocationParameters> locations;

    // Throws engine::DataError naming the file and key of the first bad value.
    static GlobalSettings Load(const engine::DataReader& reader);
    static GlobalSettings LoadFile(const std::string& relativePath = "park/GlobalSettings.json");
};
