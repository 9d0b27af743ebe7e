#pragma once

#include <vector>

namespace engine {

// An engine facility above the core that the frame loop drives. Each one
// registers itself when the program starts, so the core never includes it.
struct EngineSubsystem {
    const char* name = "";
    void (*beginFrame)() = nullptr;                  // first thing in a frame (input)
    void (*endFrame)(double wallSeconds) = nullptr;  // after loads and destroys (durable writes)
    void (*save)() = nullptr;                        // on pause and at shutdown
    void (*reset)() = nullptr;                       // a fresh engine (tests)
};

class EngineSubsystems {
  public:
    // Returns true, so a facility can register from a static initialiser.
    static bool Register(const EngineSubsystem& subsystem);
    static void BeginFrame();
    static void EndFrame(double wallSeconds);
    static void Save();
    static void Reset();

  private:
    static std::vector<EngineSubsystem>& All();
};

}  // namespace engine
