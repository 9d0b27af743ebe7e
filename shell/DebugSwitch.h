#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// One row of the debug panel: a game setting's name and value with buttons to change it.
class DebugSwitch : public engine::Component {
  public:
    engine::Text* selectionText = nullptr;
    engine::Button* increaseButton = nullptr;
    engine::Button* decreaseButton = nullptr;
    int debugSettingIndex = 0;
    std::string settingName;

    void Start() override;
    void Initialize(int index, const std::string& name, const std::string& initialValue);
    void Increase() { Change(+1); }
    void Decrease() { Change(-1); }

  private:
    void Change(int value);
    void Show(const std::string& value);
};
