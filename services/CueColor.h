#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "services/CuePalette.h"

namespace engine {
class Graphic;
}

// Keeps the graphic on its object in its cue's colour, the screen's own or
// the colour-blind palette's, following the player's option as it changes. A
// cue that goes with a state (a price the park can pay, or cannot) names the
// cue and the colour of its other state too.
class CueColor : public engine::Component {
  public:
    Cue cue = Cue::AdBadge;
    engine::Color usual = engine::Color::white;
    std::optional<Cue> otherCue;
    engine::Color otherUsual = engine::Color::white;

    // Gives the graphic a cue, its present colour the usual one.
    static CueColor* Mark(engine::Graphic* graphic, Cue cue);
    // Every cue under an object to its other state (true) or back.
    static void SetOtherUnder(engine::GameObject* object, bool other);
    void SetOther(bool other);
    // The colour it gives its graphic in either state, as the palette stands.
    engine::Color Shown(bool other) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show();
    bool other_ = false;
    int changedToken_ = -1;
};
