/*
 * Turns a location's settings and a level into capacities, prices and the arrival period.
 * Capacities and prices share one formula each, computed in 64 bits and clamped to 32.
 */
#include "park/sim/BalanceMath.h"

#include <algorithm>
#include <limits>

#include "park/sim/LocationSettings.h"

namespace {

// The results are 32-bit; a level pushed past its maximum by rewards must not overflow.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t BalanceMath::Capacity(int32_t initial, int32_t increment, int32_t level) {
    // Widened before multiplying: level 50,000 with increment 100,000 makes 5,000,000,000, which
    // is clamped to 2,147,483,647 instead of wrapping.
    return Clamp32(int64_t{initial} + int64_t{level} * increment);
}

int32_t BalanceMath::Price(int32_t initial, int32_t increment, int32_t level) {
    // From level 10 the level is multiplied in twice. With initial 100 and increment 10, level 9
    // costs 100 + 9 * 10 = 190 and level 10 costs 100 + 10 * 10 * 10 = 1100.
    const int64_t k = level <= 9 ? 1 : level;
    return Clamp32(int64_t{initial} + int64_t{level} * k * increment);
}

int32_t BalanceMath::CalculateQueueCapacity(const LocationSettings& s, int32_t level) {
    return Capacity(s.queueInitialCapacity, s.queueCapacityIncrement, level);
}

int32_t BalanceMath::CalculateLobbyCapacity(const LocationSettings& s, int32_t level) {
    return Capacity(s.lobbyInitialCapacity, s.lobbyCapacityIncrement, level);
}

float BalanceMath::CalculateCustomerFrequency(const LocationSettings& s, int32_t level) {
    // No lower bound is applied, so the settings must keep decrement times level below the initial
    // period.
    return s.customerFrequencyInitial - s.customerFrequencyDecrement * static_cast<float>(level);
}

int32_t BalanceMath::CalculateQueueCapacityPrice(const LocationSettings& s, int32_t level) {
    return Price(s.queueInitialPrice, s.queuePriceIncrement, level);
}

int32_t BalanceMath::CalculateLobbyCapacityLevelPrice(const LocationSettings& s, int32_t level) {
    return Price(s.lobbyInitialPrice, s.lobbyPriceIncrement, level);
}

int32_t BalanceMath::CalculateCustomerFrequencyLevelPrice(const LocationSettings& s, int32_t level) {
    return Price(s.frequencyInitialPrice, s.frequencyPriceIncrement, level);
}
