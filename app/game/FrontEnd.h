#pragma once

namespace engine {
class ScriptedInput;
}

// What a runner needs from whatever shows the game: the window, or nothing.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    virtual engine::ScriptedInput& Input() = 0;
    // Seconds the next frame stands for.
    virtual float FrameTime() = 0;
    // Shows the frame just simulated; false to stop the run.
    virtual bool Present() = 0;
    // Called once before the quit notifications.
    virtual void Finish() {}
};
