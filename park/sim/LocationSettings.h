#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

struct SpeedParameters {
    int32_t level = 0;
    uint64_t nextLevelPrice = 0;
    float speedFactor = 0.0f;  // seconds between two slide batches
};

struct TicketParameters {
    int32_t level = 0;
    uint64_t nextLevelPrice = 0;
    int32_t ticketIncome = 0;  // coins per ride before the location multiplier
};

struct SlidesParameters {
    int32_t level = 0;
    uint64_t nextLevelPrice = 0;
    int32_t slidePackLevel = 0;
    std::array<int32_t, 3> customersPerSlide{};  // 0: that slide of the pack is not built
};

struct OrnamentLevelParameters {
    int32_t level = 0;
    uint64_t nextLevelPrice = 0;
    int32_t unlocksAtLevel = 0;  // player level needed
    std::string description;
};

struct Ornament {
    std::string ornamentDisplayName;
    std::string ornamentName;  // key in LocationData::ornamentLevels
    std::string activeSprite;
    std::string inActiveSprite;
    std::vector<OrnamentLevelParameters> levels;
};

// The balance of one park location. Level lists hold one row per level that
// can be current: from 1 for speed, ticket and slides, from 0 for ornaments.
struct LocationSettings {
    int32_t locationNumber = 0;
    int32_t multiplier = 1;
    int32_t queueInitialCapacity = 0;
    int32_t queueCapacityIncrement = 0;
    int32_t queueMaxLevel = 0;
    int32_t queueInitialPrice = 0;
    int32_t queuePriceIncrement = 0;
    int32_t lobbyInitialCapacity = 0;
    int32_t lobbyCapacityIncrement = 0;
    int32_t lobbyMaxLevel = 0;
    int32_t lobbyInitialPrice = 0;
    int32_t lobbyPriceIncrement = 0;
    float customerFrequencyInitial = 0.0f;
    float customerFrequencyDecrement = 0.0f;
    int32_t customerFrequencyMaxLevel = 0;
    int32_t frequencyInitialPrice = 0;
    int32_t frequencyPriceIncrement = 0;
    std::vector<SpeedParameters> speedLevels;
    std::vector<TicketParameters> ticketLevels;
    std::vector<SlidesParameters> slidesLevels;
    std::vector<Ornament> ornaments;

    const SpeedParameters* SpeedRow(int32_t level) const;
    const TicketParameters* TicketRow(int32_t level) const;
    const SlidesParameters* SlidesRow(int32_t level) const;
    const Ornament* FindOrnament(const std::string& ornamentName) const;
    static const OrnamentLevelParameters* OrnamentRow(const Ornament& ornament, int32_t level);

    // Throws engine::DataError naming the file and key of the first bad value.
    static LocationSettings Load(const engine::DataReader& reader, int32_t expectedNumber);
    static LocationSettings LoadFile(int32_t number);
};
