#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

// Checked reads shared by the park's balance files.
struct BalanceReading {
    // A whole number of at least `minimum` (prices and points are never negative).
    static uint64_t Unsigned(const engine::DataReader& row, const std::string& key, int64_t minimum = 0);
    static int32_t IntAtLeast(const engine::DataReader& row, const std::string& key, int32_t minimum);
    static float PositiveFloat(const engine::DataReader& row, const std::string& key);
    // A level list must hold one row per level from `first` on, in order.
    static void CheckLevel(const engine::DataReader& row, size_t index, int32_t first);
};
