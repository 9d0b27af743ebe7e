/*
 * Checks how amounts and times become display text: short currency suffixes, locale-dependent
 * separators, clock-like time formats, and a label that counts up to an amount over several
 * frames. The first three are plain calls compared with tables of expected text. The counter needs
 * a running world, since its label changes only as frames are run.
 */
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "park/sim/NiceCurrencyFormat.h"
#include "park/sim/NumberFormat.h"
#include "park/sim/Utilities.h"
#include "tests/TestWorld.h"

namespace {

TEST(NiceCurrencyFormat, SuffixTableToTheLargest64BitValue) {
    const NumberFormat invariant = NumberFormat::Invariant();
    // A suffix starts above 1000, not at it. It is chosen before rounding: 999,999 / 1000 =
    // 999.999 rounds to 1,000.00 but stays in K. The largest value divided by 10^18 gives 18.45,
    // with suffix ab.
    const std::vector<std::pair<uint64_t, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {1000, "1000"},
        {1001, "1.00 K"},
        {1125, "1.13 K"},  // halves away from zero
        {1500, "1.50 K"},
        {999'999, "1,000.00 K"},
        {1'000'000, "1.00 M"},
        {2'500'000'000, "2.50 B"},
        {1'234'567'890'123, "1.23 T"},
        {1'000'000'000'000'000, "1.00 aa"},
        {std::numeric_limits<uint64_t>::max(), "18.45 ab"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NiceCurrencyFormat::GetValue(value, invariant), text) << value;

    const auto& suffixes = NiceCurrencyFormat::Suffixes();
    // Powers run from 0 to 357 in steps of three: 357 / 3 + 1 = 120 entries.
    ASSERT_EQ(suffixes.size(), 120u);
    std::map<std::string, int> powers;
    for (const auto& pair : suffixes)
        powers[pair.SuffixName] = pair.DecimalValue;
    for (const auto& [name, power] : std::map<std::string, int>{{"aa", 15},
                                                                {"az", 90},
                                                                {"ba", 93},
                                                                {"cz", 246},
                                                                {"da", 249},
                                                                {"dt", 306},
                                                                {"ea", 309},
                                                                {"eq", 357}})
        EXPECT_EQ(powers.at(name), power) << name;
    // dt is 306 and ea is 309, so the steps of three leave no place for du.
    EXPECT_FALSE(powers.contains("du"));
    // The table is ordered from the largest power down.
    EXPECT_EQ(suffixes.front().DecimalValue, 357);
    EXPECT_EQ(suffixes.back().SuffixName, "");
}

TEST(NumberFormat, FollowsTheLocaleAndIsInvariantWithoutOne) {
    const NumberFormat german{",", ".", {3}};
    EXPECT_EQ(NiceCurrencyFormat::GetValue(999'999, german), "1.000,00 K");
    // The last group size repeats: 12345678 splits from the right into 678, 45, 23 and 1.
    const NumberFormat indian{".", ",", {3, 2}};
    EXPECT_EQ(indian.FormatN(12345678.5, 2), "1,23,45,678.50");
    // A negative number that rounds to zero must lose its sign.
    EXPECT_EQ(NumberFormat::Invariant().FormatN(-0.001, 2), "0.00");

    // Replaces the process environment with a map, returning null for unset names as getenv does.
    // The lookup holds its own copy, which keeps the returned pointers valid while it exists.
    auto from = [](std::map<std::string, std::string> environment) {
        return NumberFormat::FromEnvironment([environment](const char* name) -> const char* {
            auto it = environment.find(name);
            return it == environment.end() ? nullptr : it->second.c_str();
        });
    };
    // LC_ALL outranks LANG, so POSIX wins over the German setting. An unknown locale falls back to
    // the invariant format too.
    for (const auto& environment :
         std::vector<std::map<std::string, std::string>>{{},
                                                         {{"LANG", "C"}},
                                                         {{"LANG", "C.UTF-8"}},
                                                         {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}},
                                                         {{"LANG", "xx_NOWHERE.UTF-8"}}}) {
        const NumberFormat format = from(environment);
        EXPECT_EQ(format.FormatN(1234567.891, 2), "1,234,567.89");
    }
}

TEST(Utilities, FloatToTimeFormats) {
    // Values are cut off, not rounded: 9.9 shows 00:09, and 5.25 with one decimal shows 5:2.
    // Minutes do not roll over into hours, so 6000 seconds is 100:00. An unsupported format gives
    // "error".
    const std::vector<std::tuple<float, std::string, std::string>> cases = {
        {605.4f, "#00:00", "10:05"}, {65.0f, "#00:00", "01:05"},     {9.9f, "#00:00", "00:09"},
        {59.99f, "#00:00", "00:59"}, {0.0f, "#00:00", "00:00"},      {6000.0f, "#00:00", "100:00"},
        {65.0f, "#0:00", "1:05"},    {65.25f, "0:00.00", "1:05.25"}, {65.5f, "#0:00.0", "1:05.5"},
        {5.5f, "00.0", "05:5"},      {5.25f, "#0.0", "5:2"},         {65.0f, "mm:ss", "error"},
    };
    for (const auto& [seconds, format, text] : cases)
        EXPECT_EQ(Utilities::FloatToTime(seconds, format), text) << seconds << " " << format;
}

// Adds nothing to TestWorld; it gives TEST_F its suite name.
class CoinCounter : public TestWorld {};

TEST_F(CoinCounter, CountsUpFrameByFrameThenShowsTheExactAmount) {
    RunFrames(1, 1.0f / 30.0f);
    engine::Text* label = nullptr;
    {
        engine::ActivationBatch batch;
        label = engine::GameObject::Create("Coins")->AddComponent<engine::Text>();
    }
    bool done = false;
    Utilities::LerpTextCoins(label, 100, 1100, 0.35f, [&done] { done = true; });
    std::vector<std::string> shown;
    // Twenty frames last about 0.67 s, well past the 0.35 s duration, and the bound ends the loop
    // if the callback never comes.
    for (int i = 0; i < 20 && !done; ++i) {
        RunFrames(1, 1.0f / 30.0f);
        // Only changed text is kept, so the count below is of distinct labels.
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    }
    ASSERT_TRUE(done);
    // Eleven counting steps and the final amount. This must be an ASSERT, as shown[10] is read
    // below.
    ASSERT_EQ(shown.size(), 12u);
    // The factor is the elapsed seconds: 100 + 1000 / 30 is about 133 after one frame, and 100 +
    // 1000 * 11 / 30 about 466 after eleven.
    EXPECT_NEAR(std::stoi(shown.front()), 133, 1);
    EXPECT_NEAR(std::stoi(shown[10]), 466, 1);
    EXPECT_EQ(shown.back(), "1.10 K");
    // With the end below the start, factor 0 must still give the start.
    EXPECT_EQ(Utilities::lerp(10, 5, 0.0f), 10u);
}

}  // namespace
