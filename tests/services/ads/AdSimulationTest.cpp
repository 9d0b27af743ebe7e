/*
 * Checks how ad simulation values are read from override text and from JSON, and how a share is
 * turned into a fixed pattern of picks. Bad input is expected to throw, with a message that tells
 * the user where to look.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/DataReader.h"
#include "services/ads/AdSimulation.h"

namespace {

using ads::AdSimulation;
using ads::AdSimulationOverride;
using ads::ShareCounter;

TEST(AdSimulationOverride, ParsesKnownKeysAndLeavesTheRestAlone) {
    const auto o = AdSimulationOverride::Parse("fill=0,latency=2,showfail=0.25,close=1,length=3.5");
    EXPECT_EQ(o.fillRate, 0.0f);
    EXPECT_EQ(o.latency, 2.0f);
    EXPECT_EQ(o.showFailureRate, 0.25f);
    EXPECT_EQ(o.earlyCloseRate, 1.0f);
    EXPECT_EQ(o.adLength, 3.5f);

    AdSimulation s;
    s.fillRate = 0.9f;
    s.adLength = 10.0f;
    // Only keys present in the text replace a value: fillRate goes from 0.9 to 0, while adLength
    // keeps its 10.
    s.Apply(AdSimulationOverride::Parse("fill=0"));
    EXPECT_EQ(s.fillRate, 0.0f);
    EXPECT_EQ(s.adLength, 10.0f);
}

TEST(AdSimulationOverride, RejectsBadTextWithAMessageForTheUser) {
    // Covers empty text, a missing value, rates outside 0 to 1, a non-number, a trailing comma, an
    // unknown key, a zero length and a negative latency.
    for (const std::string text : {"", "fill", "fill=", "fill=2", "fill=-0.1", "fill=x", "fill=0,", "speed=1",
                                   "length=0", "latency=-1"}) {
        SCOPED_TRACE(text);
        try {
            AdSimulationOverride::Parse(text);
            // Reached only when Parse returns normally; the failure is recorded and the loop goes
            // on to the next text.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("--ads"), std::string::npos) << e.what();
        }
    }
}

TEST(ShareCounter, PicksTheShareEvenlyAndFromTheEndOfEachRun) {
    struct Case {
        float share;
        std::vector<int> picked;  // 1-based trials among the first 20
    };
    const Case cases[] = {
        {0.0f, {}},
        {1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {0.1f, {10, 20}},
        {0.25f, {4, 8, 12, 16, 20}},
        {0.5f, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        // A fresh counter per share, since it carries its progress from call to call. With 0.25
        // three trials are refused and the fourth is picked. 0.1f has no exact binary form, yet
        // the picks must still land on 10 and 20 without drifting by one.
        ShareCounter counter;
        std::vector<int> picked;
        for (int trial = 1; trial <= 20; ++trial)
            if (counter.Next(c.share)) picked.push_back(trial);
        EXPECT_EQ(picked, c.picked);
    }
}

TEST(AdSimulation, BadValuesNameTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    const Case cases[] = {
        {R"({"fillRate": 1.5})", "fillRate"},
        {R"({"latency": -1})", "latency"},
        {R"({"adLength": 0})", "adLength"},
        {R"({"showFailureRate": "often"})", "showFailureRate"},
        {R"({"currencyCode": "dollars"})", "currencyCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The name is only a label for the in-memory JSON; the error has to repeat it together
            // with the offending key.
            AdSimulation::Read(engine::DataReader::FromJson("Ads.json", nlohmann::json::parse(c.json)));
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Ads.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
        }
    }
}

}  // namespace
