#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

#include "engine/ui/Button.h"

// The buttons a panel binds when it is enabled, released together when it is
// disabled, so a hidden panel never answers a click.
class ButtonBindings {
  public:
    ButtonBindings() = default;
    ButtonBindings(const ButtonBindings&) = delete;
    ButtonBindings& operator=(const ButtonBindings&) = delete;
    ~ButtonBindings() { Clear(); }

    void Bind(engine::Button* button, std::function<void()> action);
    void Clear();

    // A control that cannot be used is drawn faded, so the player sees why a tap does nothing.
    static void SetUsable(engine::Button* button, bool usable);
    static constexpr float kDisabledAlpha = 0.45f;

  private:
    std::vector<std::pair<engine::Ref<engine::Button>, int>> bound_;
};
