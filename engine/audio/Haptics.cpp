#include "engine/audio/Haptics.h"

namespace engine {

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
    }
    return "Selection";
}

void Haptics::Play(HapticKind kind) {
    if (played_.size() >= 2 * kHistory) played_.erase(played_.begin(), played_.begin() + kHistory);
    played_.push_back(kind);
    if (device_) device_(kind);
}

}  // namespace engine
