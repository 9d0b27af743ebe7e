/*
 * Shortens coin amounts by picking the largest suffix whose power of ten fits, then dividing and
 * leaving separators to NumberFormat. The search relies on FillList adding suffixes in descending
 * order.
 */
#include "park/sim/NiceCurrencyFormat.h"

#include <cmath>
#include <cstdlib>

#include "park/sim/NumberFormat.h"

void NiceCurrencyFormat::FillList() {
    // "ea" to "eq" follow "dt": the two-letter run stops short of "du".
    for (int value = 357; value >= 309; value -= 3)
        S().suffixes.push_back({value, std::string("e") + static_cast<char>('a' + (value - 309) / 3)});
    // Two letters count in base 26 from "aa" at 15: 18 gives k = 1, "ab", and 306 gives k = 97 = 3
    // * 26 + 19, "dt".
    for (int value = 306; value >= 15; value -= 3) {
        const int k = (value - 15) / 3;
        S().suffixes.push_back(
            {value, std::string{static_cast<char>('a' + k / 26), static_cast<char>('a' + k % 26)}});
    }
    S().suffixes.push_back({12, "T"});
    S().suffixes.push_back({9, "B"});
    S().suffixes.push_back({6, "M"});
    S().suffixes.push_back({3, "K"});
    S().suffixes.push_back({0, ""});
}

const std::vector<NiceCurrencyFormat::SuffixPair>& NiceCurrencyFormat::Suffixes() {
    if (S().suffixes.empty()) FillList();
    return S().suffixes;
}

std::string NiceCurrencyFormat::GetValue(uint64_t valueToConvert, int32_t /*round*/) {
    return GetValue(valueToConvert, NumberFormat::Current());
}

std::string NiceCurrencyFormat::GetValue(uint64_t valueToConvert, const NumberFormat& format) {
    // Zero has no finite logarithm, so it is answered first.
    if (valueToConvert == 0) return "0";
    const double value = static_cast<double>(valueToConvert);
    const double magnitude = std::log10(value);
    // For 2500000000 the logarithm is about 9.4, so 12 is passed over and 9 matches, giving "2.50
    // B".
    const SuffixPair* pair = nullptr;
    for (const SuffixPair& p : Suffixes())
        if (p.DecimalValue <= magnitude) {
            pair = &p;
            break;
        }
    if (!pair) return "0";
    // Keeps exactly 1000 from becoming "1.00 K".
    if (valueToConvert <= 1000) return std::to_string(valueToConvert);
    const double divisor = std::strtod(("1e" + std::to_string(pair->DecimalValue)).c_str(), nullptr);
    return format.FormatN(value / divisor, 2) + " " + pair->SuffixName;
}
