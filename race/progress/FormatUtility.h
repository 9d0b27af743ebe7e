#pragma once

#include <string>

// The text formats the race screens share.
class FormatUtility {
  public:
    FormatUtility() = delete;

    // "hh:mm:ss" with each value at least two digits; negative values show as 0.
    static std::string DoubleDigitTime(int hours, int minutes, int seconds);
    // 1st, 2nd, 3rd, 4th, 11th, 21st; the suffix alone when returnOnlySuffix.
    static std::string Ordinal(int number, bool returnOnlySuffix = false);
    static std::string SingleDecimalValue(float value);
    static std::string DoubleDecimalValue(float value);
};
