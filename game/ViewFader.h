#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

// Fades a screen's group in and out. Each frame closes a fixed share of the
// remaining distance (share = speed x frame duration), so the length of a fade
// depends on the frame rate. Frames are measured unscaled: the pause popup
// must fade in while the race stands still at time scale 0.
class ViewFader : public engine::Component {
  public:
    float fadeInSpeed = 5.0f;
    float fadeOutSpeed = 5.0f;
    engine::CanvasGroup* canvasGroup = nullptr;
    static constexpr float fadeAccuracy = 0.01f;

    void Awake() override;
    void OnDisable() override;

    void FadeIn(bool startFadedOut, bool isInstant);
    void FadeOut(bool startFadedIn, bool isInstant, bool disableAfterFadedOut);
    bool IsFadingOut() const { return isFadingOut; }

  private:
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine(bool disableAfterFadedOut);
    float Alpha() const;
    void SetAlpha(float alpha);
    void SetInteractable(bool interactable);

    bool isFadingOut = false;
};
