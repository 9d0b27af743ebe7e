#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "game/SingletonBehaviour.h"

namespace engine {
class GameObject;
}
class DebugOverlayView;
class DebugSwitch;

// The developer tools: a panel with a row for every game setting (three
// fingers held still on the start screen open it) and a frame-rate overlay.
// Only in debug builds, or when the process asked for them (--debug).
class DebugController : public ControllerBehaviour<DebugController> {
  public:
    static constexpr int minValue = 0;
    static constexpr int maxValue = 100;
    static constexpr int changeInt = 1;
    static constexpr float changeFloat = 0.05f;

    // Set by the launcher before any race scene: the tools as in a debug build.
    static constexpr engine::ContextValue<bool, struct DebugControllerForced> forceDebugMode{};

    engine::GameObject* debugSwitchGroup = nullptr;
    DebugOverlayView* debugOverlayView = nullptr;
    // Makes one row under the group for the setting at this position.
    std::function<DebugSwitch*(engine::GameObject* group, int index)> debugSwitchTemplate;
    bool isDebugMode = false;
    std::vector<DebugSwitch*> debugSwitches;

    bool IsDebugMode() const { return isDebugMode; }

    void Update() override;
    void Initialize() override;
    void Enable() override { throw NotImplementedError("DebugController.Enable is not supported"); }
    void Disable() override { throw NotImplementedError("DebugController.Disable is not supported"); }

    // Changes the live setting by one step up (+1) or down (-1); the new value as shown.
    std::string ChangeGameSetting(int index, int value);

    // Every setting's name and its value as a row shows it, in declaration order.
    static std::vector<std::pair<std::string, std::string>> SettingRows();
    static bool IsDebugBuild();

  private:
    void MakeRows();
    bool ThreeFingersHeld() const;
};
