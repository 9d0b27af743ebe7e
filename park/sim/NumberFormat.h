#pragma once

#include <functional>
#include <string>
#include <vector>

// How numbers are written: the decimal and group separators and the group
// sizes of the system locale, or the invariant form (1,234.50) where none is set.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    // Sizes from the decimal point leftwards; the last repeats, 0 ends grouping.
    std::vector<int> groupSizes{3};

    static NumberFormat Invariant() { return {}; }
    // Reads LC_ALL, LC_NUMERIC and LANG through `getenv`; unset, C and POSIX give the invariant form.
    static NumberFormat FromEnvironment(const std::function<const char*(const char*)>& getenv);
    // The process's format, read once.
    static const NumberFormat& Current();

    // The "N" pattern: digit groups and exactly `decimals` decimals, halves away from zero.
    std::string FormatN(double value, int decimals) const;
};
