/*
 * Compares the text FormatUtility produces for ordinals, clock times and decimal values with
 * tables of expected strings.
 */
#include "race/progress/FormatUtility.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatUtility, OrdinalsTakeTheirSuffixFromTheLastTwoDigits) {
    // 11, 12 and 13 take "th" despite their last digit, and so do 111 and 112, while 101 goes back
    // to "st".
    const struct {
        int number;
        const char* text;
    } cases[] = {{0, "0th"},   {1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                 {10, "10th"}, {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},
                 {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtility::Ordinal(c.number), c.text) << c.number;
        // The second argument asks for the suffix alone, so the expected text drops the digits:
        // "112th" without three characters is "th".
        EXPECT_EQ(FormatUtility::Ordinal(c.number, true),
                  std::string(c.text).substr(std::to_string(c.number).size()))
            << c.number;
    }
}

TEST(FormatUtility, ClockTimesHaveTwoDigitsAndNoNegatives) {
    // Negative parts become zero one by one, and hours may grow past two digits.
    const struct {
        int h, m, s;
        const char* text;
    } cases[] = {{5, 7, 9, "05:07:09"},
                 {12, 0, 30, "12:00:30"},
                 {0, 0, 0, "00:00:00"},
                 {100, 5, 0, "100:05:00"},
                 {-3, 10, -1, "00:10:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatUtility::DoubleDigitTime(c.h, c.m, c.s), c.text);
}

TEST(FormatUtility, DecimalValues) {
    // Values are rounded, not cut off: 2.26 gives 2.3 and -0.06 gives -0.1.
    EXPECT_EQ(FormatUtility::SingleDecimalValue(2.26f), "2.3");
    EXPECT_EQ(FormatUtility::SingleDecimalValue(-0.06f), "-0.1");
    EXPECT_EQ(FormatUtility::DoubleDecimalValue(3.0f), "3.00");
    EXPECT_EQ(FormatUtility::DoubleDecimalValue(12.344f), "12.34");
}

}  // namespace
