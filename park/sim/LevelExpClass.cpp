/*
 * Builds a fixed table with one row for each key from 0 to 121, joining the experience array with
 * a level and a bonus computed from the key. The table is a function-local static, so the first
 * call fills it and later calls return the same map by reference.
 */
#include "park/sim/LevelExpClass.h"

#include <array>

namespace {

// The index is the table key and the array's size sets the number of rows, so inserting a value
// shifts the experience of each later key.
constexpr std::array<float, 122> kUpgradeExp = {
    8,    15,    30,   36,   48,   55,   65,   77,   84,   95,    //
    108,  115,   145,  170,  195,  250,  325,  400,  520,  680,   //
    800,  945,   1050, 1380, 1420, 1460, 1680, 1490, 1520, 1560,  //
    1610, 1670,  1740, 1820, 1900, 2000, 2200, 2520, 2720, 3060,  //
    4600, 3600,  3620, 3640, 3680, 3700, 3740, 4790, 6830, 4850,  //
    4900, 2950,  2970, 3020, 3180, 3130, 3150, 3200, 2280, 2290,  //
    2350, 2420,  2490, 2510, 2580, 2650, 2680, 2760, 1840, 1920,  //
    1940, 1970,  2050, 2080, 2170, 2260, 2360, 2390, 2480, 2580,  //
    2690, 2720,  2830, 2930, 3000, 3080, 3200, 3300, 3350, 3500,  //
    3600, 3640,  3780, 3900, 4050, 4140, 4280, 4400, 4460, 4620,  //
    4800, 4820,  4840, 4850, 4860, 4880, 4800, 4800, 4800, 4800,  //
    4900, 5000,  5100, 5200, 5300, 5400, 5500, 5600, 5700, 5800,  //
    8800, 88800,
};

// Expects a key of 0 or more, since small keys index the array directly.
float BonusOf(int32_t key) {
    constexpr std::array<float, 7> first = {10, 25, 35, 50, 70, 80, 90};
    if (key <= 6) return first[key];
    if (key <= 8) return 100;
    if (key <= 11) return 120;
    if (key == 12) return 130;
    if (key == 13) return 140;
    if (key <= 17) return 150;
    if (key <= 19) return 160;
    // Key 20 gives 170 and key 31 gives 280.
    if (key <= 31) return 170.0f + 10.0f * static_cast<float>(key - 20);
    if (key <= 40) return 200;
    if (key <= 50) return 250;
    if (key <= 60) return 300;
    if (key <= 70) return 350;
    if (key <= 80) return 400;
    return 500;
}

// Levels repeat: keys 0 and 1 both give 1, and keys 100 to 121 all give 100, so only the key
// identifies a row.
int32_t LvOf(int32_t key) {
    if (key == 0) return 1;
    if (key >= 101) return 100;
    return key;
}

}  // namespace

const std::map<int32_t, LevelExpClass>& LevelExpClass::TotalLevelTable() {
    static const std::map<int32_t, LevelExpClass> table = [] {
        std::map<int32_t, LevelExpClass> rows;
        for (int32_t key = 0; key < static_cast<int32_t>(kUpgradeExp.size()); ++key)
            rows.emplace(key, LevelExpClass{LvOf(key), kUpgradeExp[key], BonusOf(key)});
        return rows;
    }();
    return table;
}
