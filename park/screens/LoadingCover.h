#pragma once

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

// The loading screen's last look, over the park scene as it starts: lifted
// in a fade once the park has run its first frame, so the first park frame
// the player sees shows its real prices and counts. It takes no input.
class LoadingCover : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 1.0f;
    engine::CanvasGroup* group = nullptr;

    void LateUpdate() override;
    bool Lifted() const { return lifted_; }

  private:
    int frames_ = 0;
    bool lifted_ = false;
};
