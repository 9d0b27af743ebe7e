/*
 * Keeps one process-wide list of function-pointer records and walks it in registration order at
 * each step of the frame loop, skipping hooks left null. Registration only appends, so a record
 * added twice runs twice. A hook must not register another record, because growing the vector
 * invalidates the running loop.
 */
#include "engine/core/EngineSubsystems.h"

namespace engine {

std::vector<EngineSubsystem>& EngineSubsystems::All() {
    // Built on first use: registrations run from other files' static initialisers.
    static std::vector<EngineSubsystem> all;
    return all;
}

bool EngineSubsystems::Register(const EngineSubsystem& subsystem) {
    All().push_back(subsystem);
    return true;
}

void EngineSubsystems::BeginFrame() {
    for (const EngineSubsystem& s : All())
        if (s.beginFrame) s.beginFrame();
}

void EngineSubsystems::EndFrame(double wallSeconds) {
    for (const EngineSubsystem& s : All())
        if (s.endFrame) s.endFrame(wallSeconds);
}

void EngineSubsystems::Save() {
    for (const EngineSubsystem& s : All())
        if (s.save) s.save();
}

void EngineSubsystems::Reset() {
    for (const EngineSubsystem& s : All())
        if (s.reset) s.reset();
}

}  // namespace engine
