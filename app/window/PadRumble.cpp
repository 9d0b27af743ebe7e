/*
 * Reads a shake for each named haptic kind, then plays it on the controllers whenever that kind is
 * triggered.
 */
#include "app/window/PadRumble.h"

#include <string>

#include "engine/input/SdlInput.h"
#include "engine/storage/DataReader.h"

PadRumble::PadRumble(engine::SdlInput& input, const engine::DataReader& rumble) {
    for (const auto& [name, kind] : engine::kHapticKindNames.Entries()) {
        const engine::DataReader entry = rumble.Object(std::string(name));
        shakes_[kind] = {entry.Float("low", 0.0f, 1.0f), entry.Float("high", 0.0f, 1.0f),
                         entry.Int("milliseconds", 0, 1000)};
    }
    // The callback keeps this and a reference to input, so input must outlive this object.
    engine::Haptics::SetDevice([this, &input](engine::HapticKind kind) {
        const Shake& shake = shakes_.at(kind);
        input.Rumble(shake.low, shake.high, shake.milliseconds);
    });
}

PadRumble::~PadRumble() {
    // Removes the callback before shakes_, which it reads, is destroyed.
    engine::Haptics::SetDevice(nullptr);
}
