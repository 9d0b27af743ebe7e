/*
 * Holds the shipped park data to its design targets and checks that the loaders turn down bad
 * data. The first test loads the real global settings, then the settings of each location they
 * list, and checks table sizes, level numbering, ornament order and how soon a first upgrade can
 * be paid for. The second takes a valid location document, breaks one value per case in memory and
 * expects an error that names the file and says what is wrong.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/DataReader.h"
#include "park/sim/Customer.h"
#include "park/sim/GlobalSettings.h"
#include "park/sim/LocationSettings.h"

namespace {

TEST(ParkBalance, ShippedDataMeetsTheDesignGoals) {
    const GlobalSettings global = GlobalSettings::LoadFile();
    ASSERT_EQ(global.levels.size(), 121u);
    // Asserted rather than expected, because the next line indexes locations[1] and would read
    // past the end of a shorter list.
    ASSERT_GE(global.locations.size(), 3u);
    EXPECT_LE(global.locations[1].unlocksAtLevel, 10);  // a second location within the first hour
    const std::vector<std::string> ornaments = {"IceCream", "Palm",       "Bar",      "Buoys",     "Chairs",
                                                "Stones",   "Lighthouse", "Aquaguns", "Lifeguards"};
    for (const LocationParameters& location : global.locations) {
        const LocationSettings s = LocationSettings::LoadFile(location.number);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(s.ornaments.size(), ornaments.size());
        for (size_t i = 0; i < ornaments.size(); ++i)
            EXPECT_EQ(s.ornaments[i].ornamentName, ornaments[i]);
        // Speed levels are numbered from 1, ornament levels from 0, so a level number is not a row
        // index in both tables.
        EXPECT_EQ(s.speedLevels.front().level, 1);
        EXPECT_EQ(s.ornaments.front().levels.front().level, 0);
    }
    // The first upgrade is affordable within the first minute of a new park.
    const LocationSettings first = LocationSettings::LoadFile(0);
    const auto& slides = first.slidesLevels.front().customersPerSlide;
    // Customers of the three slides times the ticket income, divided by speedFactor, which acts as
    // a period in seconds. With 2 customers, a ticket of 5 and a factor of 4 this is 2.5 a second
    // before the multiplier, and a price of 10 is earned in 4 seconds. The multiplier is in both
    // income and price, so it cancels out of the ratio below.
    const float perSecond = static_cast<float>((slides[0] + slides[1] + slides[2]) *
                                               first.ticketLevels.front().ticketIncome * first.multiplier) /
                            first.speedLevels.front().speedFactor;
    const float cheapest = static_cast<float>(
        std::min(first.speedLevels.front().nextLevelPrice, first.ticketLevels.front().nextLevelPrice) *
        first.multiplier);
    EXPECT_LT(cheapest / perSecond, 60.0f);
    EXPECT_FLOAT_EQ(Customer::ExperienceFor(7), 1.0f);
    // Experience falls as the argument grows, and one of its steps lies exactly between 7 and 8.
    EXPECT_FLOAT_EQ(Customer::ExperienceFor(8), 0.5f);
    EXPECT_FLOAT_EQ(Customer::ExperienceFor(40), 0.07f);
}

TEST(ParkBalance, BadDataNamesTheFileAndTheKey) {
    nlohmann::json location = engine::DataReader::Open("park/Location0.json").Json();
    struct Case {
        std::function<void(nlohmann::json&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[](nlohmann::json& j) { j.erase("multiplier"); }, "key 'multiplier' is missing"},
        {[](nlohmann::json& j) { j["speedLevels"][1]["level"] = 5; }, "key 'speedLevels[1].level' must be 2"},
        {[](nlohmann::json& j) { j["ticketLevels"][0]["nextLevelPrice"] = -1; },
         "nextLevelPrice' must be at least 0"},
        {[](nlohmann::json& j) {
             j["slidesLevels"][0]["customersPerSlide"] = {1, 2};
         },
         "must hold 3 numbers"},
        {[](nlohmann::json& j) { j["ornaments"][1]["ornamentName"] = "IceCream"; }, "is used twice"},
        {[](nlohmann::json& j) { j["ornaments"][0]["levels"][0]["level"] = 1; }, "must be 0"},
        {[](nlohmann::json& j) { j["queuePriceIncrement"] = 20000000; }, "too large"},
        {[](nlohmann::json& j) { j["customerFrequencyDecrement"] = 1.0; }, "positive arrival period"},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so the error it gets can only come from its own change.
        nlohmann::json spoiled = location;
        c.spoil(spoiled);
        try {
            LocationSettings::Load(engine::DataReader::FromJson("data/park/Location0.json", spoiled), 0);
            // Reached only when Load returns normally, which means the spoiled value was accepted.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("data/park/Location0.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    nlohmann::json global = engine::DataReader::Open("park/GlobalSettings.json").Json();
    // The global settings have rules of their own: a third location that unlocks at level 1 must
    // be refused.
    global["locations"][2]["unlocksAtLevel"] = 1;
    EXPECT_THROW(GlobalSettings::Load(engine::DataReader::FromJson("data/park/GlobalSettings.json", global)),
                 engine::DataError);
}

}  // namespace
