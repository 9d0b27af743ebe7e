#pragma once

#include "engine/core/Component.h"

class ViewFader;

// The base of every race screen and popup. A screen with a ViewFader fades
// in and out; one without appears and vanishes at once.
class ViewBehaviour : public engine::Component {
  public:
    ViewFader* viewFader = nullptr;

    void Awake() override;

    virtual void Enable(bool isInstant);
    virtual void Disable(bool isInstant);
    void FadeIn();
    void FadeOut(bool disableAfterFadedOut);
    // The screen's own object is active (whatever its parents).
    bool IsActive() const;
    bool IsFadingOut() const;

  protected:
    virtual void UpdateView() = 0;
};
