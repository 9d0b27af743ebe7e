#pragma once

#include <map>

#include "engine/audio/Haptics.h"

namespace engine {
class DataReader;
class SdlInput;
}  // namespace engine

// The game's haptics, which a phone would buzz, as a short shake of the
// game controllers that have motors: how strong and how long for each kind
// is in data/Controls.json ("rumble"). Installed for as long as it lives.
class PadRumble {
  public:
    PadRumble(engine::SdlInput& input, const engine::DataReader& rumble);
    ~PadRumble();
    PadRumble(const PadRumble&) = delete;
    PadRumble& operator=(const PadRumble&) = delete;

  private:
    struct Shake {
        float low = 0.0f, high = 0.0f;
        int milliseconds = 0;
    };
    std::map<engine::HapticKind, Shake> shakes_;
};
