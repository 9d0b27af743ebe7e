/*
 * Turns race numbers into display text: clock times, places and values with a fixed number of
 * decimals.
 */
#include "race/progress/FormatUtility.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string TwoDigits(int value) {
    value = std::max(value, 0);
    // Pads but never cuts: 7 gives "07" and 123 stays "123".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string Fixed(float value, int decimals) {
    // The largest float has 39 digits before the point, so 64 characters hold it with one or two
    // decimals.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string FormatUtility::DoubleDigitTime(int hours, int minutes, int seconds) {
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string FormatUtility::Ordinal(int number, bool returnOnlySuffix) {
    const char* suffix = "th";
    // The teens (11th, 112th) take "th" whatever their last digit.
    if ((number / 10) % 10 != 1) {
        // 22 has a tens digit of 2 and gives "22nd"; 0 falls to the default and gives "0th".
        switch (number % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return returnOnlySuffix ? std::string(suffix) : std::to_string(number) + suffix;
}

std::string FormatUtility::SingleDecimalValue(float value) {
    return Fixed(value, 1);
}

std::string FormatUtility::DoubleDecimalValue(float value) {
    return Fixed(value, 2);
}
