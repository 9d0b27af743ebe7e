#include "engine/audio/Haptics.h"

#include "engine/core/EngineSubsystems.h"

namespace engine {

void Haptics::Play(HapticKind kind) {
    // A bounded record: a long run plays haptics for as long as it runs.
    if (played_.capacity() < kKept) played_.reserve(kKept);
    if (played_.size() >= kKept) played_.erase(played_.begin(), played_.begin() + kKept / 2);
    played_.push_back(kind);
    if (device_) device_(kind);
}

}  // namespace engine

namespace {
// Driven by the frame loop without the core knowing this file.
[[maybe_unused]] const bool kRegistered =
    engine::EngineSubsystems::Register({"haptics", nullptr, nullptr, nullptr, engine::Haptics::Reset});
}  // namespace
