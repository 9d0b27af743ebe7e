#pragma once

#include <cstdint>

struct LocationSettings;

// Capacities, arrival period and castle upgrade prices of a location at a level.
class BalanceMath {
  public:
    static int32_t CalculateQueueCapacity(const LocationSettings& s, int32_t level);
    static int32_t CalculateLobbyCapacity(const LocationSettings& s, int32_t level);
    // Seconds between two arrivals at the queue.
    static float CalculateCustomerFrequency(const LocationSettings& s, int32_t level);
    // Linear up to level 9, then growing with the square of the level.
    static int32_t CalculateQueueCapacityPrice(const LocationSettings& s, int32_t level);
    static int32_t CalculateLobbyCapacityLevelPrice(const LocationSettings& s, int32_t level);
    static int32_t CalculateCustomerFrequencyLevelPrice(const LocationSettings& s, int32_t level);

  private:
    static int32_t Price(int32_t initial, int32_t increment, int32_t level);
    static int32_t Capacity(int32_t initial, int32_t increment, int32_t level);
};
