/*
 * Keeps the current context's list of subsystems and calls their hooks in registration order,
 * skipping null ones.
 */
#include "engine/core/EngineSubsystems.h"

#include "engine/core/Context.h"

namespace engine {

std::vector<EngineSubsystem>& EngineSubsystems::All() {
    struct Registered {
        std::vector<EngineSubsystem> all;
    };
    return Current<Registered>().all;
}

// Not to be called from a hook: growing the vector would invalidate the loop that is walking it.
void EngineSubsystems::Register(const EngineSubsystem& subsystem) {
    All().push_back(subsystem);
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

}  // namespace engine
