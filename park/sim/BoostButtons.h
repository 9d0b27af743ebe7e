#pragma once

#include <cstdint>

// The park's boost buttons. Every ticket is multiplied by the cash
// multiplier: 1 normally, doubled by each profit doubling that runs.
class BoostButtons {
  public:
    static inline int64_t cashMultiplier = 1;
    // Whether the speed round booster runs (time scale 2 instead of 1).
    static inline bool speedBoosterActive = false;
};
