#pragma once

#include "race/track/SlideElement.h"

// A water ramp on the slide, at a path node and a horizontal position. Its
// physical effect is the 2D trigger the race physics builds from it.
class Ramp : public SlideElement {
  public:
    int GetRampIndex() const { return pathIndex; }
    float GetRampHorizontal() const { return horizontalPosition; }

    void SetRandomRampPositionAndHorizontal(bool overrideHorizontalOnly) {
        Randomize(horizontalPositionMin, horizontalPositionMax, pathIndexVariation, overrideHorizontalOnly);
    }
    void PlaceOnSlide(const Slide& slide) override;

  private:
    static constexpr float horizontalPositionMin = -0.9f;
    static constexpr float horizontalPositionMax = 0.9f;
    static constexpr int pathIndexVariation = 10;
};
