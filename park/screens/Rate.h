#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
}

// The rating prompt that may follow a new slide: at most once per two
// minutes of play, never again after "yes" or "never".
class Rate : public engine::Component {
  public:
    static constexpr const char* kRatedKey = "RatedBefore";
    static constexpr float kOpenDelay = 5.0f;
    static constexpr float kReopenAfter = 120.0f;
    static constexpr int32_t kFirstLevel = 2;

    engine::GameObject* ratePanel = nullptr;
    engine::Button* laterBtn = nullptr;
    engine::Button* neverBtn = nullptr;
    engine::Button* yesBtn = nullptr;
    engine::AudioClipPtr openPanelSfx, buttonClickSfx;
    bool canOpenPanel = true;
    // The store's app-details page; "{0}" stands for the application identifier.
    std::string storePageAddress;
    std::string applicationId;

    void OnEnable() override;
    void OnDisable() override;

    void NewSlideClose();
    void OpenRate();
    void OnClickLater();
    void OnClickNever();
    void OnClickYes();
    bool IsOpen() const;
    std::string StorePage() const;

  private:
    void Hide();

    ButtonBindings buttons_;
};
