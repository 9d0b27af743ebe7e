#pragma once

#include <cstdint>
#include <string>

// One number for where a run ended: the saved preferences, the frame count,
// the loaded scene, the park's progress and every racer's place, so two runs that played alike
// print the same `state-hash H` line.
class StateHash {
  public:
    static uint64_t Compute();
    static std::string Line();  // "state-hash <16 hex digits>"
};
