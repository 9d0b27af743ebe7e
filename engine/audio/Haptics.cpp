#include "engine/audio/Haptics.h"

namespace engine {

void Haptics::Play(HapticKind kind) {
    State& s = S();
    // A bounded record: a long run plays haptics for as long as it runs.
    if (s.played.capacity() < kKept) s.played.reserve(kKept);
    if (s.played.size() >= kKept) s.played.erase(s.played.begin(), s.played.begin() + kKept / 2);
    s.played.push_back(kind);
    if (s.device) s.device(kind);
}

}  // namespace engine
