/*
 * Delivers scheduled events in frame order, then those pushed for the next poll, removing both so
 * each is delivered once.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Time.h"

namespace engine {

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    const int frame = Time::FrameCount();
    // Comparing with <= also delivers events whose frame has already passed.
    while (!scheduled_.empty() && scheduled_.begin()->first <= frame) {
        auto& events = scheduled_.begin()->second;
        out.insert(out.end(), events.begin(), events.end());
        scheduled_.erase(scheduled_.begin());
    }
    out.insert(out.end(), next_.begin(), next_.end());
    next_.clear();
}

}  // namespace engine
