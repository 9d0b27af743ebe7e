#pragma once

// Integer helpers of the upgrade prices.
class MathUtility {
  public:
    MathUtility() = delete;

    // Negative odd numbers count as odd.
    static bool IsOdd(int value) { return (value & 1) != 0; }
    // The nearest multiple of precision; halves go to the even multiple.
    static int ToNearest(int number, int precision);
};
