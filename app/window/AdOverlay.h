#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Rect.h"

typedef struct _TTF_Font TTF_Font;

// Draws what the simulated ad services have on the screen, over the
// interface: a full-screen ad as a panel with its countdown and a close
// button, a banner as a strip at the bottom. While a full-screen ad shows it
// takes the pointer: a press on its close button closes it, other presses
// never reach the game beneath.
class AdOverlay {
  public:
    // With autoplay the bot's finger closes each ad once it has played.
    AdOverlay(const std::string& fontPath, bool autoplay);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void Paint(int width, int height);
    // Called with each frame's input before the game sees it.
    void Route(std::vector<engine::InputEvent>& events);
    // In screen pixels, origin at the lower left.
    static engine::Rect CloseButtonRect(int width, int height);

  private:
    struct Label {
        unsigned texture = 0;
        int width = 0, height = 0;
    };
    void Fill(float x, float y, float w, float h, const float rgba[4], unsigned texture);
    void Text(const std::string& text, int pixelSize, float centreX, float centreY);
    const Label* LabelFor(const std::string& text, int pixelSize);
    TTF_Font* Font(int pixelSize);

    bool autoplay_;
    double botCloseAt_ = -1.0;
    std::string fontPath_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1, uColor_ = -1;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Label> labels_;
};
