#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Context.h"

struct NumberFormat;

// Coin amounts as the park shows them: up to 1000 as they are, above that
// with two decimals and a magnitude suffix (1.50 K, 2.50 B, 18.45 ab).
class NiceCurrencyFormat {
  public:
    struct SuffixPair {
        int32_t DecimalValue = 0;  // a power of ten
        std::string SuffixName;
    };

    // `round` is accepted for the callers' sake and not used.
    static std::string GetValue(uint64_t valueToConvert, int32_t round = 2);
    static std::string GetValue(uint64_t valueToConvert, const NumberFormat& format);
    // Descending by DecimalValue, filled on first use.
    static const std::vector<SuffixPair>& Suffixes();

  private:
    static void FillList();
    struct State {
        std::vector<SuffixPair> suffixes;
    };
    static State& S() { return engine::Current<State>(); }
};
