#pragma once

#include <map>
#include <vector>

#include "engine/input/ScriptedInput.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Turns window events into the engine's input: the mouse becomes the
// pointer, touches keep their finger ids, Escape and the Android back key
// become the back key. Window focus, minimising and closing become the
// application's focus, pause and quit. Game controllers, plugged in before
// or while the game runs, come through SDL's controller layer: A is Return,
// B the back key, Start the pause key, the d-pad the arrow keys and the left
// stick the stick. Scripted events (the bot's taps) join in after the
// window's own.
class SdlInput : public ScriptedInput {
  public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(std::vector<InputEvent>& out) override;

    // Shakes every open controller that can (strengths 0 ... 1); false when none could.
    bool Rumble(float low, float high, int milliseconds);
    int OpenControllers() const { return static_cast<int>(controllers_.size()); }

  private:
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void TranslateController(const SDL_Event& event, std::vector<InputEvent>& out);

    bool controllerLayer_ = false;
    // By joystick instance id.
    std::map<int, _SDL_GameController*> controllers_;
};

}  // namespace engine
