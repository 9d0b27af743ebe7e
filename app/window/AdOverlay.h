#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/ScreenPainter.h"
#include "engine/ui/Rect.h"

// Draws what the simulated ad services have on the screen, over the
// interface: a full-screen ad as a panel with its countdown and a close
// button, a banner as a strip at the bottom. While a full-screen ad shows it
// takes the pointer: a press on its close button closes it, other presses
// never reach the game beneath.
class AdOverlay {
  public:
    // With autoplay the bot's finger closes each ad once it has played.
    AdOverlay(engine::ScreenPainter& painter, bool autoplay);
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void Paint(int width, int height);
    // Called with each frame's input before the game sees it.
    void Route(std::vector<engine::InputEvent>& events);
    // In screen pixels, origin at the lower left.
    static engine::Rect CloseButtonRect(int width, int height);
    // How tall the banner strip painted this frame is, 0 when none shows: the scene is not drawn under it.
    static float BannerHeight(int width, int height);
    // The banner strip of the last frame; zero size when none showed.
    const engine::Rect& LastBanner() const { return lastBanner_; }

  private:
    void Label(const std::string& text, int pixelSize, float centreX, float centreY);

    engine::ScreenPainter& painter_;
    bool autoplay_;
    double botCloseAt_ = -1.0;
    engine::Rect lastBanner_;
};
