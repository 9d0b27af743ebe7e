#pragma once

#include <utility>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

// Keeps labels that float over moving things (names over racers) from covering each other on the
// screen. Nearest first, a label is shown when it covers no label already shown and fewer than a few
// are; the others fade out. A label fades in only while nothing it covers still shows, so two
// labels that cover each other never both grow visible; when motion brings two shown ones together,
// the farther fades out.
class LabelDeclutter {
  public:
    struct Settings {
        int maxShown = 3;
        float fadeSeconds = 0.2f;
        float gap = 0.0f;  // screen pixels kept between two shown labels
    };
    struct Label {
        int id = 0;  // the same label from frame to frame
        Rect box;    // where its letters go, in screen pixels
        float distance = 0.0f;
        float opacity = 0.0f;  // set by Arrange: what to multiply the label's own opacity by
    };

    explicit LabelDeclutter(Settings settings) : settings_(settings) {}

    // This frame's opacity of every label; a label left out is forgotten and starts unseen next time.
    void Arrange(std::vector<Label>& labels, float deltaSeconds);

    // Whether two boxes come closer than the gap.
    bool Cover(const Rect& a, const Rect& b) const;

  private:
    Settings settings_;
    std::vector<std::pair<int, float>> opacity_;  // last frame's, by id: a few dozen at most
    std::vector<size_t> order_;
    std::vector<char> chosen_;
};

}  // namespace engine
