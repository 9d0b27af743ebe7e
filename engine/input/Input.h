#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/core/Context.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Recordings store a key by its number: new keys go at the end. A game controller's buttons arrive as
// the keys they stand for (A as Return, B as Escape, Start as Pause, the d-pad as the arrows).
enum class KeyCode {
    Escape,
    Space,
    Return,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    A,
    D,
    W,
    S,
    Tab,
    Pause
};

// What the player last used: the game names its controls after it.
enum class InputDevice { Mouse, Touch, Keyboard, Gamepad };

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

// One input happening, in screen pixels with the origin at the bottom left.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Orientation,
        // A game controller's stick: id 0 across, 1 along, the value (-1 ... 1, right and up positive) in
        // position.x.
        StickMove,
        GamepadAdded,
        GamepadRemoved
    };
    Kind kind;
    Vector2 position;
    int id = 0;  // mouse button, finger id or stick axis
    KeyCode key = KeyCode::Escape;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    bool fromGamepad = false;  // a key pressed on a game controller
};

// Where input comes from: the window, or a script (tests, headless, the bot).
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Called once at the start of every frame; pushes what happened since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// The per-frame input state the game reads. Edges (down/up this frame) are
// derived from the events of the frame, so a press and release within one
// frame still counts as a click.
class Input {
  public:
    static Vector3 mousePosition() { return Vector3(S().pointer.x, S().pointer.y, 0.0f); }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount() { return static_cast<int>(S().touches.size()); }
    static const Touch& GetTouch(int index) { return S().touches.at(index); }
    static const std::vector<Touch>& touches() { return S().touches; }
    static bool GetKey(KeyCode key) { return S().held.count(key) > 0; }
    static bool GetKeyDown(KeyCode key) { return S().down.count(key) > 0; }
    static bool GetKeyUp(KeyCode key) { return S().up.count(key) > 0; }
    // GetKeyDown, and the press is used up: later readers this frame see none, so one press acts once.
    static bool ConsumeKeyDown(KeyCode key) { return S().down.erase(key) > 0; }
    // A key, a mouse button or a finger went down this frame.
    static bool anyKeyDown();
    static DeviceOrientation deviceOrientation() { return S().orientation; }
    // The left stick of the game controllers, each axis -1 ... 1 (right and up positive).
    static Vector2 gamepadStick() { return S().stick; }
    static int gamepadCount() { return S().gamepads; }
    // A controller went away this frame.
    static bool GamepadLostThisFrame() { return S().gamepadLost; }
    static InputDevice lastDevice() { return S().lastDevice; }

    // Loop side.
    static void SetBackend(InputBackend* backend) { S().backend = backend; }
    static InputBackend* Backend() { return S().backend; }
    // Has the frame loop of the current engine context poll the backend first thing in each frame.
    static void Install();
    static void BeginFrame();
    // Sees every polled event before the game does (recording a run).
    using Observer = std::function<void(const InputEvent&)>;
    static void SetObserver(Observer observer) { S().observer = std::move(observer); }
    // Applies events directly (tests).
    static void Apply(const std::vector<InputEvent>& events);

  private:
    static void ApplyOne(const InputEvent& event);

    struct State {
        InputBackend* backend = nullptr;
        Observer observer;
        Vector2 pointer;
        bool buttons[3] = {false, false, false};
        bool buttonsDown[3] = {false, false, false};
        bool buttonsUp[3] = {false, false, false};
        std::vector<Touch> touches;
        std::set<KeyCode> held, down, up;
        DeviceOrientation orientation = DeviceOrientation::Portrait;
        Vector2 stick;
        int gamepads = 0;
        bool gamepadLost = false;
        InputDevice lastDevice = InputDevice::Mouse;
        // Kept between frames, so polling needs no fresh list.
        std::vector<InputEvent> polled;
    };
    static State& S() { return engine::Current<State>(); }
};

}  // namespace engine
