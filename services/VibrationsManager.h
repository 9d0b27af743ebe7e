#pragma once

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Ref.h"

// The park's haptics, behind the park's vibration setting.
class VibrationsManager : public engine::Component {
  public:
    static VibrationsManager* Instance() { return instance_->Get(); }

    void Awake() override;
    void VibrateMedium();
    void VibrateSuccess();
    void ToggleVibration();

  private:
    // The instance of the current engine context.
    static constexpr engine::ContextValue<engine::Ref<VibrationsManager>, VibrationsManager> instance_{};
};
