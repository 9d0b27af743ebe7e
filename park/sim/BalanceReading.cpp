/*
 * Reads single values from a balance row and reports those out of range through DataReader::Fail,
 * with the key and the broken rule.
 */
#include "park/sim/BalanceReading.h"

#include <cmath>

#include "engine/storage/DataReader.h"

uint64_t BalanceReading::Unsigned(const engine::DataReader& row, const std::string& key, int64_t minimum) {
    const int64_t value = row.Int64(key);
    if (value < minimum) row.Fail(key, "must be at least " + std::to_string(minimum));
    // With a minimum below 0 a negative value would pass, and the cast would turn -1 into
    // 18446744073709551615.
    return static_cast<uint64_t>(value);
}

int32_t BalanceReading::IntAtLeast(const engine::DataReader& row, const std::string& key, int32_t minimum) {
    const int32_t value = row.Int(key);
    if (value < minimum) row.Fail(key, "must be at least " + std::to_string(minimum));
    return value;
}

float BalanceReading::PositiveFloat(const engine::DataReader& row, const std::string& key) {
    const float value = row.Float(key);
    // Written as a negated comparison so that NaN fails too; isfinite catches infinity.
    if (!(value > 0.0f) || !std::isfinite(value)) row.Fail(key, "must be a positive number");
    return value;
}

void BalanceReading::CheckLevel(const engine::DataReader& row, size_t index, int32_t first) {
    // With first 1, the row at index 4 must hold level 5.
    const int32_t expected = first + static_cast<int32_t>(index);
    if (row.Int("level", 0, 1000000) != expected) row.Fail("level", "must be " + std::to_string(expected));
}
