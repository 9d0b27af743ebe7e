#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The pop-up that celebrates a newly built slide: how many of the pack's
// three slides stand, and on closing the slides' reveal and maybe an interstitial.
class NewSlide : public engine::Component {
  public:
    static constexpr int kInterstitialLevel = 3;

    engine::GameObject* lvlUpPanel = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* _closeBtn = nullptr;
    engine::Button* backgroundBtn = nullptr;
    std::vector<engine::GameObject*> checkMarks;
    engine::Image* firstBar = nullptr;
    engine::Image* secondBar = nullptr;
    engine::AudioClipPtr openPanelSfx;
    engine::AudioClipPtr buttonClickSfx;

    void OnEnable() override;
    void OnDisable() override;

    void OpenPanel();
    void ClosePanel();

  private:
    int tokens_[3] = {0, 0, 0};
};
