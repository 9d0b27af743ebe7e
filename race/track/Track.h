#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/track/SlideEndArea.h"

class Slide;

// The root of a track scene: its slide, its finish pool and the look-ups of
// track elements ahead that the opponents steer by.
class Track : public engine::Component {
  public:
    // Editor values.
    engine::Ref<::Slide> slide;
    engine::Ref<::SlideEndArea> slideEndArea;

    ::Slide* Slide() const { return slide.Get(); }
    ::SlideEndArea* SlideEndArea() const { return slideEndArea.Get(); }

    void Initialize();
    void Reset() { Initialize(); }
    engine::Vector3 GetEndAreaNode(EndAreaLocation location);

    // The nearest element whose node lies in [compareNodeIndex, compareNodeIndex + range];
    // on a tie the first in the slide's list.
    bool IsSpeedBoosterInRange(int compareNodeIndex, int range) const;
    float GetClosestSpeedBoosterHorizontalPosition(int compareNodeIndex, int range) const;
    bool IsWaterRampInRange(int compareNodeIndex, int range) const;
    float GetClosestWaterRampHorizontalPosition(int compareNodeIndex, int range) const;
};
