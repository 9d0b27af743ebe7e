#pragma once

#include "engine/core/Component.h"

class Slide;

// Something placed on the slide at a path node and a horizontal position: a
// water ramp or a speed booster. Random placement is measured from the
// authored node every time, so repeated races never drift.
class SlideElement : public engine::Component {
  public:
    // Editor values.
    int pathIndex = 0;
    float horizontalPosition = 0.0f;

    void Awake() override { RememberOriginal(); }

    int ClosestNodeIndex() const { return pathIndex; }
    float HorizontalPosition() const { return horizontalPosition; }
    int OriginalPathIndex() const { return originalPathIndex; }

    // Puts the element on the tube of the first loaded track; nothing without one.
    void PlaceOnTrack();
    virtual void PlaceOnSlide(const Slide& slide) = 0;

  protected:
    void Randomize(float horizontalMin, float horizontalMax, int pathIndexVariation,
                   bool overrideHorizontalOnly);

  private:
    void RememberOriginal();

    int originalPathIndex = 0;
    bool isOriginalPathIndexStored = false;
};
