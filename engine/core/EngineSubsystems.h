#pragma once

#include <vector>

namespace engine {

// An engine facility above the core that the frame loop drives.
struct EngineSubsystem {
    const char* name = "";
    void (*beginFrame)() = nullptr;                  // first thing in a frame (input)
    void (*endFrame)(double wallSeconds) = nullptr;  // after loads and destroys (durable writes)
    void (*save)() = nullptr;                        // on pause and at shutdown
};

// The facilities of the current engine context, in the order the application registered them: the
// core never names them, and a facility the application did not register is not driven.
class EngineSubsystems {
  public:
    static void Register(const EngineSubsystem& subsystem);
    static void BeginFrame();
    static void EndFrame(double wallSeconds);
    static void Save();

  private:
    static std::vector<EngineSubsystem>& All();
};

}  // namespace engine
