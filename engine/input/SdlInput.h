#pragma once

#include <vector>

#include "engine/input/ScriptedInput.h"

union SDL_Event;

namespace engine {

// Turns window events into the engine's input: the mouse becomes the
// pointer, touches keep their finger ids, Escape and the Android back key
// become the back key. Window focus, minimising and closing become the
// application's focus, pause and quit. Scripted events (the bot's taps)
// join in after the window's own.
class SdlInput : public ScriptedInput {
  public:
    void Poll(std::vector<InputEvent>& out) override;

  private:
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
};

}  // namespace engine
