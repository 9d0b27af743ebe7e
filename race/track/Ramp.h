#pragma once

#include "engine/core/Component.h"

class Slide;

// A water ramp on the slide, at a path node and a horizontal position. Its
// physical effect is the 2D trigger the race physics builds from it.
class Ramp : public engine::Component {
  public:
    // Editor values.
    int pathIndex = 0;
    float horizontalPosition = 0.0f;

    void Awake() override;

    int ClosestNodeIndex() const { return pathIndex; }
    int GetRampIndex() const { return pathIndex; }
    float HorizontalPosition() const { return horizontalPosition; }
    float GetRampHorizontal() const { return horizontalPosition; }
    int OriginalPathIndex() const { return originalPathIndex; }

    void SetRandomRampPositionAndHorizontal(bool overrideHorizontalOnly);
    // Puts the ramp on the tube of the first loaded track; nothing without one.
    void PlaceOnTrack();
    void PlaceOnSlide(const Slide& slide);

  private:
    static constexpr float horizontalPositionMin = -0.9f;
    static constexpr float horizontalPositionMax = 0.9f;
    static constexpr int pathIndexVariation = 10;

    void RememberOriginal();

    int originalPathIndex = 0;
    bool isOriginalPathIndexStored = false;
};
